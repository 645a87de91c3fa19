#include "engine/services/Services.h"

void Services::Update(float) {}
