// The trace line every pickup writes when taken: its kind and the count it brought to.
#pragma once

class World;

void TracePickup(World& world, const char* kind, int count);
