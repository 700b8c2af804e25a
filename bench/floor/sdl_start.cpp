// The floor of the start-up case: a bare program on the same SDL libraries that does what a
// headless start does with them (the picture and text libraries started, the font opened, one
// picture loaded and drawn on a software canvas of the game's size) and nothing else.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sdl_start_floor PICTURE.png FONT.ttf\n");
        return 2;
    }
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_Init(0) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(argv[2], 16);
    SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
    SDL_Surface* picture = IMG_Load(argv[1]);
    if (r && picture) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
        SDL_DestroyTexture(t);
    }
    if (picture) SDL_FreeSurface(picture);
    if (r) SDL_DestroyRenderer(r);
    if (canvas) SDL_FreeSurface(canvas);
    if (font) TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return r && picture && font ? 0 : 1;
}
