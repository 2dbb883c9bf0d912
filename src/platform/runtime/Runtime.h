#pragma once

// The whole of the old language's run time: include this and write
// `using namespace platform::runtime;` to read like the old code.
#include <platform/runtime/Constants.h>
#include <platform/runtime/Conversion.h>
#include <platform/runtime/Currency.h>
#include <platform/runtime/DateTime.h>
#include <platform/runtime/Error.h>
#include <platform/runtime/Format.h>
#include <platform/runtime/Strings.h>
