#include "platform/shared_color_reducer.h"

TColorReducer& SharedColorReducer() {
  thread_local TColorReducer reducer;
  return reducer;
}
