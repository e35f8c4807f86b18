#pragma once
// The version- and engine-dependent visibility and the flag-driven enabling of
// frmKorvel's controls, for the tab fillers to apply after each open.
#include <array>
#include <cstdint>

#include "toolkit/form.h"

namespace tavo32::editor {

struct VisibilityInputs {
  int version = 0;     // FileVersion, a code of aircraft/versions.h
  int engineType = 0;  // 0 reciprocating, 1 jet, 2 none
  int numEngines = 0;
  int fsfsFlag1 = 0;   // -1: FSFS standard template
  bool nav2 = false;   // Nav2 element of NavRadio non-zero
  std::array<std::int16_t, 16> colours{};  // negative: slot in use
};

// Applies every visibility rule of the six tabs (including the Damping/Stability
// row caption and re-choosing the fuel-location frame when Locations is shown).
// Group frames other than that are left to the Show/Hide groups.
void ApplyVisibilityRules(toolkit::Form& form, const VisibilityInputs& inputs);

// txtFlapNotches, txtMomFlap, txtCdFlaps by FlapFit; txtCdSpoiler by SpoilerFit;
// txtMomGear, txtCdGear by RetractGear (each: enabled when non-zero).
void ApplyEnablingRules(toolkit::Form& form, int flapFit, int spoilerFit, int retractGear);

}  // namespace tavo32::editor
