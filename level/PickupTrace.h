// The trace line every pickup writes when taken: its kind, the count it brought to, the
// pickup's level id and place, and what took it.
#pragma once

class Component;
struct Contact;

void TracePickup(const Component& item, const char* kind, int count, const Contact& by);
