#pragma once

#include "text/cp1252.h"

namespace cli {

using text::Cp1252ToUtf8;

}  // namespace cli
