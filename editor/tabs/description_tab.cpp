/*
 * Shows the file's facts, names, texts and navigation choices, and takes edits of them back into
 * the model. Most controls are binding rows, but texts need special rules because FS6 keeps them
 * at free length while FS5 and FSFS use fields of fixed width. Each rule does nothing unless
 * editing is enabled, then writes the model and calls Stored. A changed aircraft name is also
 * copied to the titles on five tabs, after the store, since the titles are read from the model.
 */
#include "aircraft/open_save.h"
#include "editor/tabs/binding.h"
#include "editor/tabs/field_rules.h"
#include "editor/tabs/lookup_tables.h"
#include "editor/tabs/tab_fillers.h"
#include "editor/tabs/tab_rules.h"

namespace tavo32::tabs {

// Strips blanks only; tabs and a closing NUL stop it. A text of nothing but blanks becomes empty.
std::string RTrim(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void TerminatedTextRule(EditContext& ctx, const Binding& row, int i) {
  if (!ctx.model.EditingEnabled) return;
  // Trimming has to come before the NUL is added, because RTrim would stop at the NUL and keep the
  // blanks. "Cub" with two blanks is held as four characters, and an empty box as a lone NUL.
  BoundText(row, ctx.model, i) = RTrim(FileText(ctx.form.At(row.Key(i)).Text())) + '\0';
  ctx.Stored();
}

namespace {

// txtFileTitle(1) to (5) show the stored name up to its NUL.
void RefreshFileTitles(EditContext& ctx) {
  const AircraftModel& m = ctx.model;
  const std::string name = ShownText(CraftNameOf(m, m.FileVersion));
  for (int tab = 1; tab <= 5; ++tab) ctx.form("txtFileTitle", tab).SetText(name);
}

void CraftNameF6Rule(EditContext& ctx, const Binding& row, int i) {
  // Repeated here although TerminatedTextRule tests it too: that rule returns without a signal,
  // and the titles would be rewritten with nothing stored.
  if (!ctx.model.EditingEnabled) return;
  TerminatedTextRule(ctx, row, i);
  RefreshFileTitles(ctx);
}

// FS5 and FSFS names: at most 29 characters and a NUL in a field of 30.
void CraftNameRule(EditContext& ctx, const Binding& row, int i) {
  if (!ctx.model.EditingEnabled) return;
  const std::string text = FileText(ctx.form.At(row.Key(i)).Text());
  // No return follows: a name that is too long is reported and then stored cut to 29 characters,
  // unlike a description, which is refused whole.
  if (text.size() >= 30) ctx.boxes.ShowDataErrorBox("Maximum length in FS5 and FSFS is 29 characters");
  // The cut comes first, so blanks left at the new end are trimmed as well. At most 29 characters
  // plus the NUL fill the 30 exactly.
  BoundText(row, ctx.model, i) = FitFixedText(RTrim(text.substr(0, 29)) + '\0', 30);
  ctx.Stored();
  RefreshFileTitles(ctx);
}

// FS5 and FSFS descriptions: at most 254 characters and a NUL in a field of 255.
void DescriptionRule(EditContext& ctx, const Binding& row, int i) {
  if (!ctx.model.EditingEnabled) return;
  const std::string text = FileText(ctx.form.At(row.Key(i)).Text());
  // Counted before trimming, so trailing blanks count towards the limit. The return leaves the old
  // description in the model.
  if (text.size() >= 255) {
    ctx.boxes.ShowDataErrorBox("Maximum length in FS5 and FSFS is 254 characters");
    return;
  }
  BoundText(row, ctx.model, i) = FitFixedText(RTrim(text) + '\0', 255);
  ctx.Stored();
}

// An FSFS performance line: 40 characters, blank padded, no NUL.
void PerfSpecLineRule(EditContext& ctx, const Binding& row, int i) {
  if (!ctx.model.EditingEnabled) return;
  // Neither trimmed nor terminated, since the field is a plain run of 40 characters. `i` picks
  // both the control and the line, which works because the row starts at element 0.
  BoundText(row, ctx.model, i) = FitFixedText(FileText(ctx.form.At(row.Key(i)).Text()), 40);
  ctx.Stored();
}

// The Navigation frame is filled only when the panel code gives a flight model (FSFS files
// carry theirs); otherwise the tab keeps what it showed.
bool HasFlightModel(const AircraftModel& m) {
  // The FSFS half matters to FillNames; the check boxes and the Nav2 options that also ask this
  // are limited to FS6.
  return IsFsfsVersion(m.FileVersion) || m.FlightModel != kFlightModelNone;
}

// Paired rows use kFs6Only and kNotFs6, which are complements, so exactly one row per control is
// in force. The txtSimName rows have no rule and stay read-only.
constexpr Binding kDescription[] = {
    // Designed for:
    TextBox("txtSimName", TAVO32_FIELD(SimNameF6)).In(kFs6Only),
    TextBox("txtSimName", TAVO32_FIELD(SimName)).In(kNotFs6),
    // Aircraft
    TextBox("txtCraftName", TAVO32_FIELD(CraftNameF6)).In(kFs6Only).Rule(CraftNameF6Rule),
    TextBox("txtCraftName", TAVO32_FIELD(CraftName)).In(kNotFs6).Rule(CraftNameRule),
    TextBox("txtDescription", TAVO32_FIELD(DescriptionF6)).In(kFs6Only).Rule(TerminatedTextRule),
    TextBox("txtDescription", TAVO32_FIELD(Description)).In(kNotFs6).Rule(DescriptionRule),
    // Performance Specs
    TextBox("txtF6PerfSpec", TAVO32_FIELD(PerfSpecF6)).In(kFs6Only).Rule(TerminatedTextRule),
    TextBoxes("txtPerfSpec", TAVO32_FIELD(PerfSpecLines)).In(kFsfsOnly).Rule(PerfSpecLineRule),
    // Navigation
    CheckBox("chkLandMe", TAVO32_FIELD(LandMe)).In(kFs6Only).When(HasFlightModel).Editable(),
    CheckBox("chkAutoPilot", TAVO32_FIELD(AutoPilot)).In(kFs6Only).When(HasFlightModel).Editable(),
    CheckBoxes("chkSelNav", TAVO32_FIELD(NavRadio)).In(kFs6Only).When(HasFlightModel).Editable(),
};

void FillFileInfo(FillContext& ctx, int version) {
  ctx.Text("txtFileName", ctx.File().path);
  ctx.Text("txtFileLen", ctx.Format(static_cast<double>(ctx.File().length), kGrouped) + " bytes");
  ctx.Text("txtSimVer", VersionName(version));
}

void FillNames(FillContext& ctx) {
  const AircraftModel& m = ctx.Model();
  // Leaving early keeps the previous text in both boxes, the engine name included.
  if (!HasFlightModel(m)) return;
  ctx.Text("txtFlightModel", std::string(FlightModelName(m.FlightModel)));
  const std::string_view engine = EngineTypeName(m.EngineType);
  ctx.Text("txtEngModel", engine.empty() ? std::string("??") : std::string(engine));
}

// The VOR/OBI and RMI/HSI options, shown only for a Nav2 radio.
void FillNav2Options(FillContext& ctx, int version) {
  const AircraftModel& m = ctx.Model();
  if (version != kVersionFs6 || !HasFlightModel(m)) return;
  // A nonzero NavObiRmi selects element 0 and zero selects element 1. Without a second radio
  // neither option is touched.
  if (m.NavRadio[1] != 0) ctx.At(Element("optNav2", m.NavObiRmi != 0 ? 0 : 1)).SetValue(1);
}

}  // namespace

std::span<const Binding> DescriptionBindings() { return kDescription; }

void RegisterDescriptionHandlers(EditContext& ctx) {
  ctx.form.On("optNav2", toolkit::Event::kClick, [&ctx](int index) {
    if (!ctx.model.EditingEnabled) return;
    // Mirrors the choice made in FillNav2Options; change both together, or a stored choice would
    // come back as the other option.
    ctx.model.NavObiRmi = index == 1 ? 0 : 1;  // element 1 is "RMI/HSI"
    ctx.Stored();
  });
  ctx.form.On("txtSimVer", toolkit::Event::kClick, [&ctx](int) {
    if (!ctx.model.EditingEnabled) return;
    ctx.boxes.ShowStatusBox(
        "1.  You cannot change the FS Version with this version of the Flightwright.\r\r"
        "     (each newer version uses a different file format, more flight parameters,\r"
        "      and different scalars for control inputs and stability).\r");
  });
}

// Fills the same five titles as RefreshFileTitles, but through the fill context and for the
// version being filled.
void FillFileTitles(FillContext& ctx, int version) {
  const AircraftModel& m = ctx.Model();
  const std::string name = ShownText(CraftNameOf(m, version));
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
