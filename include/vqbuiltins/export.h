#pragma once

/// Marks what the library exports. src/exports.map must name it too.
#define VQBUILTINS_API __attribute__((visibility("default")))
