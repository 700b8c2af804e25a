#include "platform/runtime/runtime.h"

namespace platform {

Runtime::Runtime(Options opts)
    : Context(std::move(opts)),
      physics_(add_service(std::make_unique<PhysicsSpace>(&log()))),
      views_(add_service(std::make_unique<Views>())),
      layouts_(add_service(std::make_unique<LayoutLibrary>(log()))) {
    tree().add_physics_stepper(&physics_);
    // Bodies placed by hand during the frame are where the next step's moves expect them.
    tree().add_frame_hook([this](double) { physics_.sync(); });
    // First among the service nodes, so that it hears only what the screen left.
    focus_ = Handle<FocusNavigator>(
        static_cast<FocusNavigator*>(tree().add_service_node(std::make_unique<FocusNavigator>())));
}

}  // namespace platform
