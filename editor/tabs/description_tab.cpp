#include "editor/tabs/binding.h"
#include "editor/tabs/lookup_tables.h"
#include "editor/tabs/tab_fillers.h"

#include "aircraft/open_save.h"

namespace tavo32::tabs {
namespace {

// The Navigation frame is filled only when the panel code gives a flight model (FSFS files
// carry theirs); otherwise the tab keeps what it showed.
bool HasFlightModel(const AircraftModel& m) {
  return m.FileVersion == kVersionFsfs || m.FlightModel != kFlightModelNone;
}

constexpr Binding kDescription[] = {
    // Designed for:
    TextBox("txtSimName", TAVO32_FIELD(SimNameF6)).In(kFs6Only),
    TextBox("txtSimName", TAVO32_FIELD(SimName)).In(kNotFs6),
    // Aircraft
    TextBox("txtCraftName", TAVO32_FIELD(CraftNameF6)).In(kFs6Only),
    TextBox("txtCraftName", TAVO32_FIELD(CraftName)).In(kNotFs6),
    TextBox("txtDescription", TAVO32_FIELD(DescriptionF6)).In(kFs6Only),
    TextBox("txtDescription", TAVO32_FIELD(Description)).In(kNotFs6),
    // Performance Specs
    TextBox("txtF6PerfSpec", TAVO32_FIELD(PerfSpecF6)).In(kFs6Only),
    TextBoxes("txtPerfSpec", TAVO32_FIELD(PerfSpecLines)).In(kFsfsOnly),
    // Navigation
    CheckBox("chkLandMe", TAVO32_FIELD(LandMe)).In(kFs6Only).When(HasFlightModel),
    CheckBox("chkAutoPilot", TAVO32_FIELD(AutoPilot)).In(kFs6Only).When(HasFlightModel),
    CheckBoxes("chkSelNav", TAVO32_FIELD(NavRadio)).In(kFs6Only).When(HasFlightModel),
};

void FillFileInfo(FillContext& ctx, int version) {
  ctx.Text("txtFileName", ctx.File().path);
  ctx.Text("txtFileLen", ctx.Format(static_cast<double>(ctx.File().length), kGrouped) + " bytes");
  ctx.Text("txtSimVer", VersionName(version));
}

void FillNames(FillContext& ctx) {
  const AircraftModel& m = ctx.Model();
  if (!HasFlightModel(m)) return;
  ctx.Text("txtFlightModel", std::string(FlightModelName(m.FlightModel)));
  const std::string_view engine = EngineTypeName(m.EngineType);
  ctx.Text("txtEngModel", engine.empty() ? std::string("??") : std::string(engine));
}

// The VOR/OBI and RMI/HSI options, shown only for a Nav2 radio.
void FillNav2Options(FillContext& ctx, int version) {
  const AircraftModel& m = ctx.Model();
  if (version != kVersionFs6 || !HasFlightModel(m)) return;
  if (m.NavRadio[1] != 0) ctx.At(Element("optNav2", m.NavObiRmi != 0 ? 0 : 1)).SetValue(1);
}

}  // namespace

std::span<const Binding> DescriptionBindings() { return kDescription; }

void FillFileTitles(FillContext& ctx, int version) {
  const AircraftModel& m = ctx.Model();
  const std::string name = UpToNul(version == kVersionFs6 ? m.CraftNameF6 : m.CraftName);
  for (int tab = 1; tab <= 5; ++tab) ctx.Text(Element("txtFileTitle", tab), name);
}

void FillDescriptionTab(FillContext& ctx, int version) {
  FillFileInfo(ctx, version);
  FillBindings(ctx, kDescription, version);
  FillFileTitles(ctx, version);
  FillNames(ctx);
  FillNav2Options(ctx, version);
}

}  // namespace tavo32::tabs
