/*
 * Equal flags keep the object active; different ones switch it off.
 */
#include "level/ChineseVisibility.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/services/Services.h"

void ChineseVisibility::Awake() { gameObject().SetActive(shouldBeShown == world().services().chinaEdition); }
