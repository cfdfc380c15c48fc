/*
 * Hands every caller a reference to one set of switches, built with its defaults on the first
 * call.
 */
#include "render/RenderSwitches.h"

namespace tarn {

RenderSwitches& renderSwitches() {
    static RenderSwitches switches;
    return switches;
}

}  // namespace tarn
