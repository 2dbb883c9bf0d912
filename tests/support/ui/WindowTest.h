#pragma once

#include "Drive.h"
#include "ScriptedHost.h"

#include <platform/ui/Form.h>

#include <gtest/gtest.h>

namespace platform::ui::tests {

// A fixture for tests of windows: a scripted host for the whole test, and every window
// destroyed afterwards, so the next test starts from unloaded windows. Expectations the test
// left unmet fail it when the host goes.
class WindowTest : public ::testing::Test {
protected:
    void TearDown() override { Forms::reset(); }

    ScriptedHost host;
};

} // namespace platform::ui::tests
