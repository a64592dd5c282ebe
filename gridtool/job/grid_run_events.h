#pragma once
// What a batch run and its jobs ask of their caller, and tell it, as they go. The caller is the
// window (TGridTool, which shows the status texts of each stage, lets the window handle its
// messages after every row and after each map, and answers with the window's ticks, lists and
// stop flags), the command line, or a test. What the run reads at a moment it asks for at that
// moment: the ticks when the run reaches each map, the base type when a job starts, the target
// type just before saving, so that a change made while the run handles its messages counts as it
// does in the window. What the run does to the files is told apart, to a TGridRunListener.

#include <cstdint>

#include "gridtool/maps/map_catalogue.h"

// The stages of one job, in their order; Repaired only for a base map in the illegal format.
enum class TGridStage : std::uint8_t { Check, Repaired, Loading, Drawing, Reducing, Saving };

// What the caller asks of a run after each drawn row and after each map: Cancel and Close both
// stop the job after its row, without saving, or the run after the map when they come once its
// rows are drawn; after a Cancel the run says it was cancelled, after a Close it ends without a
// word.
enum class TGridStop : std::uint8_t { None, Cancel, Close };

// How a batch run that made at least one map ended, when it did not end on a close or an error.
enum class TGridRunEnd : std::uint8_t { Completed, Cancelled };

class TGridRunEvents {
 public:
  virtual ~TGridRunEvents() = default;

  // Asked when the run reaches a map, group by group, scale by scale: whether to make it (in the
  // window, whether its tick box is enabled and ticked).
  virtual bool WantsMap(TFacet facet, TMapScale scale) = 0;
  // Asked once when a job starts: the type of the base map it reads.
  virtual TMapType BaseMapType() = 0;
  // Asked once just before a job saves: the type of the targets it writes.
  virtual TMapType TargetMapType() = 0;

  // The batch run holds its folders and begins, before its first map. Nothing is told of a run
  // refused before it (another run holds a folder).
  virtual void RunStarted() {}
  // The job for one map begins, before any stage.
  virtual void JobStarted(TFacet /*facet*/, TMapScale /*scale*/) {}
  // A stage of the job begins; the drawing stage is told row by row (RowDrawn) instead. A stage
  // that fails is the last one told.
  virtual void StageStarted(TGridStage /*stage*/) {}
  // The drawing stage's progress after image row `row` (0 at the top): ((row + 1) x 100) div the
  // map's height. Paced by the request's clock (at most about 30 times a second); the last row
  // is always told.
  virtual void RowDrawn(std::int32_t /*row*/, std::int32_t /*percent*/) {}
  // After every drawn row, told or not, and once after each job returns: the window handles
  // its pending messages (input included) here, the only moments a run lets it. The one after a
  // job takes what came during its colour reduction and saving, before the next map begins and
  // before the run ends.
  virtual void ProcessMessages() {}
  // Asked after every drawn row and after each map, each time after ProcessMessages.
  virtual TGridStop StopRequested() { return TGridStop::None; }
  // The run has made its last map, or stopped after a map on Cancel (also after the last one).
  virtual void RunEnded(TGridRunEnd /*end*/) {}
};

// Events whose choices are all made before the run starts (the command line's, a benchmark's, a
// test's): the maps in Maps, the two types fixed.
class TPresetGridRunEvents : public TGridRunEvents {
 public:
  bool WantsMap(TFacet facet, TMapScale scale) override { return Maps[facet][scale]; }
  TMapType BaseMapType() override { return BaseType; }
  TMapType TargetMapType() override { return TargetType; }

  TMapSelection Maps{};
  TMapType BaseType = mtNormal;
  TMapType TargetType = mtXRay;
};
