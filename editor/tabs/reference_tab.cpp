#include "editor/tabs/tab_fillers.h"

namespace tavo32::tabs {
namespace {

constexpr const char* kModelFilesNote =
    "These .MDL file names must be changed if you wish to change the visual model which is to be used with "
    "this dynamic model.";
constexpr const char* kAirFileNameNote =
    "This file name will be automatically changed by Tavo when you save your changes to a different file name.";

void FillFileNames(FillContext& ctx, int version) {
  const AircraftModel& m = ctx.Model();
  if (version == kVersionFsfs) return;
  if (version == kVersionFs6) {
    ctx.Text("txtComplexID(6)", UpToNul(m.ComplexModelFile));
    ctx.Text("txtSimpleID(6)", UpToNul(m.SimpleModelFile));
    ctx.Text("txtCrashID(6)", UpToNul(m.CrashModelFile));
    ctx.Caption("lblFileMsg", kModelFilesNote);
  } else {
    ctx.Text("txtAIRfileName", UpToNul(m.AirFileName));
    ctx.Caption("lblFileMsg", kAirFileNameNote);
  }
}

void FillIdentification(FillContext& ctx, int version) {
  const AircraftModel& m = ctx.Model();
  const bool fsfs = version == kVersionFsfs;
  const bool fs6 = version == kVersionFs6;

  if (!fsfs) ctx.Text("txtRegNum", UpToNul(fs6 ? m.RegistrationF6 : m.Registration));

  ctx.Number("txtPnlCode", fsfs ? m.FlightModel : m.PanelCode, kPlain);

  if (fs6) return;
  ctx.Number("txtComplexID(5)", m.ComplexModelId, kPlain);
  ctx.Number("txtSimpleID(5)", m.SimpleModelId, kPlain);
  ctx.Number("txtCrashID(5)", m.CrashModelId, kPlain);
  // FSFS files carry the two identifiers in directory entries 1 and 2.
  ctx.Number("txtDynModID", fsfs ? m.SectionEntry[0].Id : m.IdentWords[0], kPlain);
  ctx.Number("txtPerfModID", fsfs ? m.SectionEntry[1].Id : m.IdentWords[19], kPlain);
}

}  // namespace

void FillReferenceTab(FillContext& ctx, int version) {
  const AircraftModel& m = ctx.Model();
  FillFileNames(ctx, version);
  FillIdentification(ctx, version);

  if (version == kVersionFs6) {
    ctx.Check("chkOpt0319", m.Opt0319);
    ctx.Check("chkOpt0322", m.Opt0322);
    ctx.Check("chkOpt0331", m.Opt0331);
    ctx.Check("chkOpt0333(0)", m.Opt0333[0]);
    ctx.Check("chkOpt0333(1)", m.Opt0333[1]);
  }

  if (version != kVersionFsfs) {
    ctx.Number("txtTankCap(4)", m.TankCapOther[0], kPlain);
    ctx.Number("txtTankCap(5)", m.TankCapOther[1], kPlain);
  }
}

}  // namespace tavo32::tabs
