/*
 * Includes just the engine's math header; main returns 0.
 */
#include "engine/core/Math.h"
int main() { return 0; }
