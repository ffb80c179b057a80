// Marks a function as one of a calculation library's exports: plain C linkage,
// visible outside the library. Everything not marked stays hidden.
#pragma once

#define KORVEL_EXPORT extern "C" __attribute__((visibility("default")))
