#include "platform/graphics/shared_color_reducer.h"

TColorReducer& SharedColorReducer() {
  thread_local TColorReducer reducer;
  return reducer;
}
