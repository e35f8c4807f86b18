#pragma once
// The few model values the editor derives once a file has been read, before its tabs show
// the model: the tabs only read the model, and this is the one place that writes it then.

#include "aircraft/model.h"

namespace tavo32 {

// For the model's FileVersion:
//  - FlightModel from the panel code (FSFS files carry their own);
//  - FlapFit and SpoilerFit set to 1 for files without those flags (all but FS6);
//  - N1ThrustMax from the fan thrust word (jets of FSFS and FS6) or the shaft power (pistons);
//    other aircraft keep the value they had.
void DeriveEditorFields(AircraftModel& model);

}  // namespace tavo32
