// What a contact's other side is, as the trace names it: the body the other collider rides on
// tells, so a defender's sensing sphere counts as the defender and a part of the runner as the
// runner.
#pragma once

struct Contact;

// "runner", "teammate", "enemy" or "other".
const char* ContactBy(const Contact& other);
