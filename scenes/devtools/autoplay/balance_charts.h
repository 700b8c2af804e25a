// The balance report's charts, drawn on the software canvas and saved as PNG: for each entry
// along the bottom (a level, a king, a world, an hour) the median over the runs as a dark mark
// and the band from the 10th to the 90th percentile shaded behind it.
#pragma once

#include <string>
#include <vector>

namespace platform {
class Log;
}

namespace bonewild {

struct BandEntry {
    std::string label;
    double low = 0, median = 0, high = 0;
    bool shown = true;  // false: no run reached it, an empty slot
};

struct BandChart {
    std::string title;
    std::string unit;  // under the title: what the height measures
    std::vector<BandEntry> entries;
    // Names for the whole numbers of the height (the weapons), in place of numbers.
    std::vector<std::string> height_names;
};

// Writes the chart to `path`; false (logged) when it cannot be drawn or saved.
bool draw_band_chart(platform::Log& log, const std::string& path, const BandChart& chart);

}  // namespace bonewild
