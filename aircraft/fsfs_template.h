#pragma once
// The FSFS parameter block's word template: which model field each word of FsfsWords holds,
// and how it is scaled.

#include <string>
#include <vector>

#include "aircraft/model.h"

namespace tavo32::fsfs {

// Appends the names of the model fields whose value cannot be stored in its template word.
void CollectUnfitTemplateFields(const AircraftModel& model, std::vector<std::string>& names);

}  // namespace tavo32::fsfs
