// tolvane-cli grid: the batch run of the grid overlay tool without a window.
// Exit status 0 when the run completes; after Ctrl-C, SIGTERM or SIGHUP 128 + the signal's
// number (the current map stops after its row or stage and nothing of it is written); errors
// (another run in the folder among them) leave through main with status 1.

#include <unistd.h>

#include <iostream>

#include "cli/tolvane/commands.h"
#include "platform/exceptions.h"
#include "cli/tolvane/grid_options.h"
#include "gridtool/grid_tool.h"
#include "gridtool/silent_grid_view.h"
#include "platform/stop_signals.h"

namespace {

// The status texts as they change: on a terminal one line per map, rewritten in place;
// otherwise one line per stage (the per-row percentages only on a terminal).
class TStatusPrinter {
 public:
  TStatusPrinter(std::ostream& out, bool terminal) : out_(out), terminal_(terminal) {}
  ~TStatusPrinter() {
    if (terminal_ && !line_.empty()) out_ << "\n" << std::flush;
  }

  void Show(const std::string& text) {
    if (text.empty()) return;
    const std::string stage = text.substr(0, text.find('['));
    if (terminal_) {
      if (!line_.empty() && Label(text) != Label(line_)) out_ << "\n";
      out_ << "\r\033[K" << text << std::flush;
      line_ = text;
    } else if (stage != stage_) {
      out_ << text << "\n" << std::flush;
    }
    stage_ = stage;
  }

 private:
  static std::string Label(const std::string& text) { return text.substr(0, text.find(" : ")); }

  std::ostream& out_;
  bool terminal_;
  std::string stage_;
  std::string line_;
};

void TickRequestedMaps(const TGridOptions& options, const std::string& folder, TMapBoxArray& boxes) {
  for (TFacet facet = 0; facet < FacetCount; ++facet) {
    for (TMapScale scale = 0; scale < MapScaleCount; ++scale) {
      const bool wanted = options.allMaps || options.maps[facet][scale];
      if (wanted && !options.allMaps && !boxes.IsEnabled(facet, scale))
        throw Exception("base map not found: " + GetBaseMapFileName(folder, facet, options.base, scale));
      boxes.SetTicked(facet, scale, wanted);
    }
  }
  if (!CheckMakable(boxes)) throw Exception("no base maps of the chosen type in " + folder);
}

}  // namespace

int RunGrid(const std::vector<std::string>& args, std::ostream& out) {
  const TGridOptions options = ParseGridOptions(args);
  TSilentGridView view;
  view.baseIndex = options.base;
  view.targetIndex = options.target;
  TGridTool tool(view);
  tool.MapFolder = options.folder;
  tool.DeltaY = options.deltaY;
  tool.DeltaX = options.deltaX;
  tool.RefreshMaps();
  TickRequestedMaps(options, options.folder, view.boxes);

  TStatusPrinter printer(out, &out == &std::cout && ::isatty(STDOUT_FILENO));
  const TStopSignals stopSignals;
  // A request to stop becomes the Cancel action: seen after each row, and between the stages
  // of a map, so that no further map is begun.
  const auto cancelOnRequest = [&] {
    if (TStopSignals::Requested()) tool.CancelActExecute();
  };
  view.onStatus = [&](const std::string& text) {
    printer.Show(text);
    cancelOnRequest();
  };
  view.onMessages = cancelOnRequest;
  tool.MakeActExecute();
  return TStopSignals::Requested() ? TStopSignals::ExitStatus() : 0;
}
