// settings.h - the layer's settings.  They come from environment variables that
// only the layer reads (the programs read no command line and no environment).
//
//   LAYER_BACKEND    "window" or "headless"; default: window when a display is there
//   LAYER_SCRIPT     headless input script (see the README); default: none (the
//                    window is closed at once after the first paint)
//   LAYER_OUT        folder for snapshots and recordings; default "."
//   LAYER_JOURNAL    file that receives the journal of drawing calls; default: none
//   LAYER_RESOURCES  folder searched for resources before the linked ones
//   LAYER_DOS_C      host folder that DOS drive C: stands for
//   LAYER_AUX_FAIL   "1": the auxiliary library cannot open its window
#pragma once
#include <string>

namespace layer {
// The value of a setting, or `fallback` when it is not set or empty.
std::string setting(const char* name, const std::string& fallback = std::string());
bool setting_is(const char* name, const char* value);
}  // namespace layer
