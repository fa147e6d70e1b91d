// The display helpers of the render tests, built into this binary as well
// (each test folder is its own binary).
#include "tests/engine/render/XvfbSupport.cpp"
