// APMISC2: paths of the payables files.
#pragma once

#include "host/fields.h"
#include "host/text.h"

// path := the path of payables file name: name upper-cased (at most 80 characters), built
// with FileNameBuild from SysPath1 (at most 8 characters) and SysPath2 upper-cased (at most
// 6). An empty path when the name cannot be a file name (every open of it then fails).
void APFilePath(host::PStrArg name, host::Str80& path);
