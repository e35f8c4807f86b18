#include "editor/tabs/lookup_tables.h"
#include "editor/tabs/tab_fillers.h"

#include "aircraft/open_save.h"

namespace tavo32::tabs {

void FillDescriptionTab(FillContext& ctx, int version) {
  AircraftModel& m = ctx.Model();
  const bool fs6 = version == kVersionFs6;
  const bool fsfs = version == kVersionFsfs;

  ctx.Text("txtFileName", ctx.File().path);
  ctx.Text("txtFileLen", ctx.Format(static_cast<double>(ctx.File().length), kGrouped) + " bytes");
  ctx.Text("txtSimVer", VersionName(version));

  ctx.Text("txtSimName", UpToNul(fs6 ? m.SimNameF6 : m.SimName));
  const std::string craftName = UpToNul(fs6 ? m.CraftNameF6 : m.CraftName);
  ctx.Text("txtCraftName", craftName);
  for (int tab = 1; tab <= 5; ++tab) ctx.Text(Element("txtFileTitle", tab), craftName);
  ctx.Text("txtDescription", UpToNul(fs6 ? m.DescriptionF6 : m.Description));

  if (fs6) ctx.Text("txtF6PerfSpec", UpToNul(m.PerfSpecF6));
  if (fsfs) {
    for (int line = 0; line < 8; ++line) {
      ctx.Text(Element("txtPerfSpec", line), UpToNul(m.PerfSpecLines[static_cast<std::size_t>(line)]));
    }
  }

  if (!fsfs && m.DeriveFlightModel() == kFlightModelNone) return;

  ctx.Text("txtFlightModel", std::string(FlightModelName(m.FlightModel)));
  const std::string_view engine = EngineTypeName(m.EngineType);
  ctx.Text("txtEngModel", engine.empty() ? std::string("??") : std::string(engine));

  if (!fs6) return;
  ctx.Check("chkLandMe", m.LandMe);
  ctx.Check("chkAutoPilot", m.AutoPilot);
  ctx.Check(Element("chkSelNav", 0), m.NavRadio[0]);
  ctx.Check(Element("chkSelNav", 1), m.NavRadio[1]);
  if (m.NavRadio[1] != 0) ctx.At(Element("optNav2", m.NavObiRmi != 0 ? 0 : 1)).SetValue(1);
}

}  // namespace tavo32::tabs
