// The clock at its first stage: the outline of its dial, nothing more.
#pragma once

#include "controls.h"

namespace etape1 {

class THorloge : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;

protected:
    void Paint() override;
};

} // namespace etape1
