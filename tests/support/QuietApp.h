#pragma once

#include "vorn/app/aApplication.h"

namespace vorn_test {

// An application object whose error alert shows nothing, for tests that
// need one alive.
class QuietApp : public aApplication {
public:
    void DisplayErrorMsg(long) override {}
};

}  // namespace vorn_test
