/*
 * Builds a fixed set of invented aircraft and turns them into file images for the supported
 * versions. Three base builders describe a piston single, a twin jet and a glider, mostly in FS6
 * units. The FS6 variants just add texts and a panel code, while the FS5 and FSFS variants convert
 * some units, are written to an image and read back, so they hold what a reader would leave.
 * SampleFiles lists name, description and builder; SampleFileBytes runs the builder and writes the
 * result with constant seeds, so repeated runs give the same bytes.
 */
#include "aircraft/samples/sample_aircraft.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <memory>

#include "aircraft/fs5.h"
#include "aircraft/fsfs.h"
#include "aircraft/fs5_layout.h"
#include "aircraft/identify.h"
#include "aircraft/numeric.h"
#include "aircraft/open_save.h"
#include "aircraft/versions.h"

namespace tavo32::samples {
namespace {

// A used colour slot holds 0xF000 + the colour number.
constexpr std::int16_t UsedColour(int number) { return static_cast<std::int16_t>(number - 4096); }

// Gives a straight line of N points: Curve<17>(-512, 64) runs from -512 to -512 + 16 * 64 = 512.
// Each point is cast to 16 bits, so start and step must keep the far end within -32768..32767.
template <std::size_t N>
std::array<std::int16_t, N> Curve(int start, int step) {
  std::array<std::int16_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<std::int16_t>(start + step * static_cast<int>(i));
  return out;
}

// The editor shows the pilot's location in inches and keeps 6.5 file units per inch.
Int16x3 PilotInches(int rightLeft, int upDown, int foreAft) {
  // Multiplying before dividing keeps the half: -18 inches gives -234 / 2 = -117. An odd number of
  // inches is truncated toward zero, so 5 gives 32.
  const auto units = [](int inches) { return static_cast<std::int16_t>(inches * 13 / 2); };
  return {units(rightLeft), units(upDown), units(foreAft)};
}

// FS6 keeps Vmo as a Mach number x 85000, taken at 661.6729 knots per Mach; FS5 keeps knots.
std::int32_t Fs6VmoFromKnots(int knots) {
  // 165 knots becomes 21196 file units.
  return static_cast<std::int32_t>(RoundHalfEven(knots / fs5::kKnotsPerMach * 85000.0));
}
// The inverse of Fs6VmoFromKnots. One file unit is less than a hundredth of a knot, so whole knots
// survive the round trip: 21196 comes back as 165.
std::int32_t KnotsFromFs6Vmo(std::int32_t vmo) {
  return static_cast<std::int32_t>(RoundHalfEven(vmo / 85000.0 * fs5::kKnotsPerMach));
}

// An FS6 text field: the text and its terminating NUL.
std::string F6Text(const char* text) { return std::string(text) + '\0'; }

// Values every sample aircraft shares: a plausible set of template tables and secondary
// coefficients, so that each table holds something recognisable.
void FillCommonDynamics(AircraftModel& m) {
  // The base builders call this before setting their own values, so they can override what is set
  // here; TwinJet does so with FuelDensity.
  m.CtrlEffect = {512, 1024, 512, 1024, 512, 1024};
  m.FuelDensity = 6 * 256;  // pounds per gallon x 256
  m.CrashResist = 3;
  m.DragFactor = 256;
  m.IasAdjust = 0;
  m.DragTemplate = {100, 10, 1};
  m.AutoPTemplate = {200, 20, 2};
  m.WeightTemplate = {300, 30, 3};
  m.Rpy1Template = {400, 40, 4};
  m.Rpy2Scalar = 500;
  m.Rpy2Coeff = {50, 5};
  m.AileronScalar = m.ElevatorScalar = m.RudderScalar = 6000;

  m.Stab1 = -180;
  m.PitchStabMom1 = -1200;
  m.PitchStabCompD = -60;
  m.PitchStabMom2 = -900;
  m.PitchStabCompAP = -40;
  m.HStabLift = 1100;
  m.FlapsLift = 400;
  m.Stab2 = {-250, 10, -10};
  m.AileronLift = 300;
  m.YawStabMom1 = -800;
  m.Coef1113 = 12;
  m.WingLift = 5600;
  m.Coef1115 = -14;
  m.RollStabMom1 = -700;
  m.Coef1117 = {16, -16};
  m.YawStabMom2 = -650;
  m.Coef1120 = 20;
  m.PitchStabMom3 = -500;
  m.PitchStabMom4to8 = {-100, -200, -300, -400, -500};
  m.Coef1128 = {28, -28};
  m.YawStabMom3 = -450;
  m.YawStabMom4 = -420;
  m.Coef1138 = {38, -38};
  m.Coef1140 = {40, -40};
  m.YawStabMom5 = -400;
  m.Coef1143 = {43, -20, 45};
  m.Coef1146 = {46, -46};
  m.YawStabCompAP = {-48, -49, -50, -51};
  m.YawStabMom6 = {-300, -310};
  m.Coef1154 = {54, -54};
  m.MGImpactMax = 3000;
  m.MGImpactMin = 1500;
  m.CGImpactMax = 2500;
  m.CGImpactMin = 1200;
  m.Coef1169 = 69;
  m.Coef1173 = {400, 100, 380, 90};

  // No two tables in this function share both start and step, so a table that lands in the wrong
  // place after writing and reading can be told apart. The longer ones follow the same rule:
  // Table0402 runs from -1024 to -1024 + 32 * 64 = 1024.
  m.Table0400 = Curve<17>(0, 64);
  m.Table0401 = Curve<17>(-512, 64);
  m.Table0402 = Curve<33>(-1024, 64);
  m.Table0410 = Curve<17>(100, 10);
  m.Table0411 = Curve<17>(200, 10);
  m.Table0412 = Curve<17>(300, 10);
  m.Table0413 = Curve<17>(400, 10);
  m.Table0414 = Curve<17>(500, 10);
  m.Table0420 = Curve<17>(1000, -20);
  m.Table0421 = Curve<17>(1100, -20);
  m.Table0422 = Curve<17>(1200, -20);
  m.Table0423 = Curve<17>(1300, -20);
  m.Table0430 = Curve<17>(-100, 12);
  m.Table0431 = Curve<17>(-200, 12);
  m.Table0432 = Curve<17>(-300, 12);
  m.Table0433 = Curve<17>(-400, 12);
  m.Table0440 = Curve<17>(2048, -64);
  m.Table0441 = Curve<17>(2048, -32);
  m.Table0442 = Curve<17>(2048, -16);
  m.Table0443 = Curve<17>(2048, -8);
  m.Table0450 = Curve<17>(0, 100);
  m.Table0451 = Curve<17>(0, 90);
  m.Table0452 = Curve<17>(0, 80);
  m.Table0453 = Curve<17>(0, 70);
  m.Table0454 = Curve<17>(0, 60);
  m.Table0460 = Curve<17>(512, 16);
  m.Table0461 = Curve<17>(512, 24);
  m.Table0462 = Curve<17>(512, 32);
  m.Table0463 = Curve<17>(512, 40);
  m.Table0464 = Curve<17>(512, 48);
  m.Table0470 = Curve<33>(-800, 50);
  m.Table0471 = Curve<17>(4096, -128);
  m.Table0472 = Curve<17>(4096, -256);
  m.Table04x1 = Curve<33>(-600, 40);
  m.Table04x2 = Curve<17>(700, -30);
  m.Table04x3 = Curve<25>(0, 20);
  m.Table04x4 = Curve<9>(90, -10);
  m.Table04End49 = 0;

  // Row 0 is 100, -100, 0, 0 and row 3 is 103, -103, 1, 1; the two flags go through their four
  // combinations every four rows. The very first value is the one FlightModelFor compares with
  // 200, so changing it can change a derived flight model.
  for (std::size_t row = 0; row < 84; ++row) {
    const auto r = static_cast<int>(row);
    m.AutoPilotTable[row * 4 + 0] = static_cast<std::int16_t>(100 + r);
    m.AutoPilotTable[row * 4 + 1] = static_cast<std::int16_t>(-100 - r);
    m.AutoPilotTable[row * 4 + 2] = static_cast<std::int16_t>(r % 2);
    m.AutoPilotTable[row * 4 + 3] = static_cast<std::int16_t>((r / 2) % 2);
  }
  m.AutoPilotLimits = {30, 25, 1, 0, 20, 15, 1, 0, 10, 5, 0, 1, 8, 4, 0, 1, 3000, -3000};
  // Split into words this is low 0 and high 1, so the value is lost if the high word is dropped.
  m.Rec1202 = 65536;
}

// Fills the reciprocating-engine fields in FS6 units; builders for other formats change the ones
// that differ afterwards.
void FillPistonEngine(AircraftModel& m, int rpm, int horsepower, int propInches) {
  m.EngineType = 0;
  m.ROPressScal = 3;     // scalar 1.0 (x 3)
  m.ROTempScal = 4096;   // scalar 1.0 (x 4096)
  m.Rs0500_3 = {1, 2, 3, 4, 5};
  // 2700 rpm is held as 4 * 1300 = 5200. The result fits a 16-bit word up to 9591 rpm.
  m.HighRPM = static_cast<std::int16_t>(4 * (rpm - 1400));
  m.Rs0500_9 = {9, 10, 11, 12, 13, 14, 15};
  m.ShaftHP = static_cast<std::int16_t>(horsepower);
  m.Rs0500_17 = 17;
  m.PropDiam = static_cast<std::int16_t>(propInches);  // FS5 files keep feet: see DressAsFs5
  m.EGTScalar = 5120;
  m.Rs0500_21 = {21, 22, 23, 24, 25, 26, 27};
  m.PropTypeF6 = 0;
  m.Rs0500_28 = 28;
  m.Rs0500_29 = 29;
  m.Table0501 = Curve<17>(0, 200);
  m.Table0502 = Curve<17>(3200, -150);
  m.Table05x1 = Curve<17>(100, 25);
  m.Table05x4 = Curve<17>(50, 15);
  m.Table05x5 = Curve<17>(25, 5);
  // One grid rises from 0 to 800 while the other falls from 810 to 10. The subtraction is
  // unsigned, but i stops at 80, so it does not go below 10.
  for (std::size_t i = 0; i < 81; ++i) {
    m.Table0503[i] = static_cast<std::int16_t>(i * 10);
    m.Table0504[i] = static_cast<std::int16_t>(810 - i * 10);
  }
}

// Thrust is worked out in whole numbers, hundreds of pounds first: 20000 gives 200 * 256 / 35 =
// 1462, with the fraction dropped. Anything below a full hundred pounds is lost before the
// scaling.
void FillTurbineEngine(AircraftModel& m, int thrustPounds) {
  m.EngineType = 1;
  // 256 / 6 is 42.67, rounded up to 43.
  m.OilPressScal = 43;  // scalar 1.0 (256 / 6 x scalar)
  m.OilPressLimit1 = 102;
  m.OilPressLimit2 = 90;
  m.Rs0600_04 = 4;
  m.OilTempUnit = 256;
  m.N2Warmup = 200;
  m.N2Spool = 400;
  m.N1Spool = 300;
  m.Rs0600_09 = 9;
  m.OilPGaugeScale = 256;
  m.Rs0600_11 = 11;
  m.N2Fuel = 650;
  m.Rs0600_13 = {13, 14, 15, 16, 17, 18};
  m.N2Flameout = 13700;  // metres: about 45,000 ft
  // value / 256 x 35 = thrust in hundreds of pounds.
  m.N1ThrustRaw = static_cast<std::int16_t>(thrustPounds / 100 * 256 / 35);
  m.N1TempScalar = 256;
  m.N1SpecFC = 180;
  m.Table0601 = Curve<17>(0, 120);
  m.Table0602 = Curve<17>(100, 110);
  m.Table0603 = Curve<17>(200, 100);
  m.Table0604 = Curve<17>(300, 90);
  m.Table0605 = Curve<17>(400, 80);
  m.Table0606 = Curve<17>(500, 70);
}

}  // namespace

// Returns a base model without a file version: FileVersion keeps its default, for which
// BuildAircraftFile is meant to find no writer, until one of the format-specific builders sets it.
// Fields not assigned here stay at zero or empty.
AircraftModel PistonSingle() {
  AircraftModel m;
  FillCommonDynamics(m);
  // UsedColour(4) is 4 - 4096 = -4092, which as a word is 0xF004. The zeros are slots without a
  // colour.
  m.Colours = {UsedColour(4), UsedColour(5), UsedColour(4), UsedColour(9), 0, 0, 0, 0,
               0, 0, 0, 0, 0, 0, 0, 0};
  m.PilotLoc = PilotInches(-12, 24, 6);
  m.PayloadMoment = 4000;
  m.FuselageAngle = 0;
  m.TankCap = {26, 26, 0, 0};
  // Has to follow the TankCap assignment, since the totals are stored and do not update
  // themselves: 26 + 26 gives 52 main, 0 auxiliary and 52 in all.
  m.RecomputeFuelTotals();
  m.NumEngines = 1;
  m.FlapNotches = 4;
  m.Mmo = 512;  // Mach 0.25
  m.CoG = {0, 0, 0};
  m.RollMOI = 1000;
  m.PitchMOI = 1500;
  m.YawMOI = 2000;
  m.RollDamper = 100;
  m.CdZeroLift = 55;
  m.CdFlaps = 41;
  m.CdGear = 20;
  m.CdSpoiler = 0;
  m.CdInduced = 410;
  m.StallClean = 51;
  m.StallDirty = 44;
  m.MGLW = 2400;
  m.MGTOW = 2450;
  m.ZFW = 1600;
  m.RetractGear = 0;
  m.StabArea = 34;
  m.TailArea = 12;
  m.StabMOI = 40;
  m.TailMOI = 30;
  m.StabLocn = -180;
  m.TailLocn = -190;
  m.WingLocn = 0;
  m.StabSpan = 120;
  m.WingSweep = 0;
  m.WingSpan = 432;
  m.WingMChord = 58;
  m.WingArea = 174;
  m.AspectRatio = 745;
  m.Dihedral = 273;  // 1.5 degrees
  m.MaxAoA = 2912;   // 16 degrees
  m.Vmo = Fs6VmoFromKnots(165);
  // The third value, -109, is one FlightModelFor looks at. With a panel code of 48 and
  // PitchStabComp left at 0 it leads to flight model 0; any other value here except -30 would give
  // 4.
  m.YawStabComp = {-20, 5, -109, 7};
  m.Eng1Loc = {0, 0, 60};
  m.FuelMainLoc = {0, 20, 0};
  m.MainGearLoc = {60, -50, -5};
  m.CentreGearLoc = {0, -50, 50};
  m.TailScrapeLoc = {0, -20, -200};
  m.NoseScrapeLoc = {0, -30, 70};
  m.WingScrapeLoc = {210, 40, 0};
  m.FlapMoment = -200;
  m.GearMoment = 0;
  FillPistonEngine(m, 2700, 180, 76);
  return m;
}

AircraftModel TwinJet() {
  AircraftModel m;
  FillCommonDynamics(m);
  m.Colours = {UsedColour(4), UsedColour(7), UsedColour(3), UsedColour(34), UsedColour(2), 0, 0, 0,
               0, 0, 0, 0, 0, 0, 0, 0};
  m.PilotLoc = PilotInches(-18, 60, 540);
  m.PayloadMoment = 90000;
  m.FuselageAngle = 100;
  m.TankCap = {2300, 2300, 0, 0};
  // These 800 gallons are not part of FuelTotal, which stays at 2300 + 2300 = 4600.
  m.TankCapOther = {800, 0};
  m.RecomputeFuelTotals();
  m.NumEngines = 2;
  m.FlapNotches = 6;
  // 40 * 163.84 = 6553.6, stored as 6554.
  m.RevThrust = static_cast<std::int16_t>(RoundHalfEven(40 * 163.84));  // 40 %
  // Replaces the 1536 set by FillCommonDynamics with 6.7 * 256 = 1715.2, stored as 1715.
  m.FuelDensity = static_cast<std::int16_t>(RoundHalfEven(6.7 * 256));   // jet fuel
  m.Mmo = 1679;  // Mach 0.82
  m.CoG = {0, 0, 0};
  m.RollMOI = 600000;
  m.PitchMOI = 1200000;
  m.YawMOI = 1700000;
  m.RollDamper = 20000;
  m.CdZeroLift = 41;
  m.CdFlaps = 100;
  m.CdGear = 45;
  m.CdSpoiler = 120;
  m.CdInduced = 330;
  m.StallClean = 128;
  m.StallDirty = 105;
  m.MGLW = 115000;
  m.MGTOW = 130000;
  m.ZFW = 80000;
  m.RetractGear = 256;
  m.Winglets = 1;
  m.StabArea = 330;
  m.TailArea = 250;
  m.StabMOI = 900;
  m.TailMOI = 800;
  m.StabLocn = -600;
  m.TailLocn = -580;
  m.WingLocn = 20;
  m.StabSpan = 480;
  m.WingSweep = 4550;  // 25 degrees x 182
  m.WingSpan = 1350;
  m.WingMChord = 150;
  m.WingArea = 1340;
  m.AspectRatio = 900;
  m.Dihedral = 1092;  // 6 degrees
  m.MaxAoA = 2730;
  // 340 knots becomes 43677, more than a signed 16-bit word can hold, which is why the FS6 form of
  // Vmo needs the 32-bit field.
  m.Vmo = Fs6VmoFromKnots(340);
  m.YawStabComp = {-20, 5, -109, 7};
  m.Eng1Loc = {-190, -30, 40};
  m.Eng2Loc = {190, -30, 40};
  m.FuelMainLoc = {0, -20, 10};
  m.FuelAuxLoc = {0, -40, 0};
  m.MainGearLoc = {110, -90, -20};
  m.CentreGearLoc = {0, -90, 400};
  m.TailScrapeLoc = {0, -60, -500};
  m.NoseScrapeLoc = {0, -80, 520};
  m.WingScrapeLoc = {670, 30, -80};
  m.FlapMoment = -600;
  m.GearMoment = -300;
  FillTurbineEngine(m, 20000);
  return m;
}

AircraftModel Glider() {
  AircraftModel m;
  FillCommonDynamics(m);
  m.Colours = {UsedColour(4), UsedColour(12), 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  m.PilotLoc = PilotInches(0, 12, 60);
  m.PayloadMoment = 500;
  m.TankCap = {0, 0, 0, 0};
  m.RecomputeFuelTotals();
  m.NumEngines = 0;
  // Type 2 means no engine, so neither engine filler is called and both groups of engine fields
  // stay zero.
  m.EngineType = 2;
  m.Mmo = 307;  // Mach 0.15
  m.RollMOI = 400;
  m.PitchMOI = 900;
  m.YawMOI = 1100;
  m.RollDamper = 40;
  m.CdZeroLift = 18;
  m.CdFlaps = 60;
  m.CdGear = 0;
  m.CdSpoiler = 150;
  m.CdInduced = 200;
  m.StallClean = 38;
  m.StallDirty = 34;
  m.MGLW = 1100;
  m.MGTOW = 1100;
  m.ZFW = 700;
  m.StabArea = 14;
  m.TailArea = 10;
  m.StabLocn = -200;
  m.TailLocn = -210;
  m.StabSpan = 110;
  m.WingSpan = 708;  // 59 ft
  m.WingMChord = 30;
  m.WingArea = 160;
  m.AspectRatio = 2360;
  m.Dihedral = 546;
  m.MaxAoA = 2548;
  m.Vmo = Fs6VmoFromKnots(135);
  // With a panel code that reduces to 0, the -30 would select flight model 6. GliderFs50 uses code
  // 49, which gives 1 without looking at this value.
  m.YawStabComp = {-20, 5, -30, 7};
  m.MainGearLoc = {0, -30, 0};
  m.CentreGearLoc = {0, -30, 60};
  m.TailScrapeLoc = {0, -10, -220};
  m.NoseScrapeLoc = {0, -20, 80};
  m.WingScrapeLoc = {354, 10, 0};
  m.FlapMoment = -50;
  return m;
}

namespace {

AircraftModel PistonSingleFs6() {
  AircraftModel m = PistonSingle();
  m.FileVersion = kVersionFs6;
  m.CraftNameF6 = F6Text("Sparrow 180");
  m.DescriptionF6 = F6Text("Four-seat high-wing trainer with a 180 hp engine and fixed gear. Sample aircraft made by Tavo32.");
  m.PerfSpecF6 = F6Text("Cruise 120 kts at 75% power; range 500 nm; service ceiling 13,500 ft.");
  m.RegistrationF6 = F6Text("N180SP");
  m.SimNameF6 = F6Text("Sim1");
  m.ComplexModelFile = F6Text("SPARROW");
  m.SimpleModelFile = F6Text("SPARROWS");
  m.CrashModelFile = F6Text("CRASH");
  m.PanelCode = 48;  // with one engine: the small-prop flight model
  m.LandMe = 0;
  m.AutoPilot = 1;
  m.FlapFit = 1;
  m.SpoilerFit = 0;
  m.WheelSteer = 0;  // 0: nose-wheel steering fitted
  m.WheelBrake = 1;
  m.AutoMixture = 1;
  m.AutoPitch = 1;
  m.PropType = 0;
  m.NavObiRmi = 1;
  m.NavRadio = {1, 1};
  m.WingFactor = 100;
  m.WingCDiAspect = 2000;
  // Must come after the panel code, the engine count and the stability values it reads. Here 48 -
  // 1 is below 60, so 48 - 48 = 0 is refined by the -109 and remains 0.
  m.DeriveFlightModel();
  return m;
}

AircraftModel TwinJetFs6() {
  AircraftModel m = TwinJet();
  m.FileVersion = kVersionFs6;
  m.CraftNameF6 = F6Text("Tern 200 Twin Jet");
  m.DescriptionF6 = F6Text("Twin-engine regional jet for 90 passengers. Sample aircraft made by Tavo32.");
  m.PerfSpecF6 = F6Text("Cruise Mach 0.78 at 35,000 ft; range 1,800 nm; 2 x 20,000 lb thrust.");
  m.RegistrationF6 = F6Text("N200TJ");
  m.SimNameF6 = F6Text("Sim1");
  m.ComplexModelFile = F6Text("TERN200");
  m.SimpleModelFile = F6Text("TERN200S");
  m.CrashModelFile = F6Text("CRASH");
  m.PanelCode = 64;  // with two engines: the big-jet flight model
  m.LandMe = 1;
  m.AutoPilot = 1;
  m.FlapFit = 1;
  m.SpoilerFit = 1;
  m.WheelSteer = 1;
  m.WheelBrake = 1;
  m.NavObiRmi = 0;
  m.NavRadio = {1, 1};
  m.WingFactor = 180;
  m.WingCDiAspect = 2600;
  // 64 - 2 = 62 takes the upper branch: 62 / 4 - 15 = 0.5, which is neither 0 nor 1 and so gives
  // flight model 5.
  m.DeriveFlightModel();
  return m;
}


// --- FS5 and FSFS samples ------------------------------------------------------------------
// Built the way a reader would leave them: the model is written once, completed with its raw
// sections or blocks, and read back, so every derived and file-image field is the reader's.

constexpr std::int32_t kSampleFsfsSeed1 = 0x02468ACE;
constexpr std::int32_t kSampleFsfsSeed2 = 0x013579BD;

// Invented visual-model data for a raw section: an identifier, a point count and points.
Bytes VisualModelSection(std::int16_t id, int points, int scale) {
  // The points form a repeating pattern scaled by the argument: with 40 points and scale 24 the
  // first is -72, -12, 120. Two words, 40 points of three words and the end mark make 245 bytes.
  ByteWriter w;
  w.I16(id);
  w.I16(static_cast<std::int16_t>(points));
  for (int i = 0; i < points; ++i) {
    w.I16(static_cast<std::int16_t>((i % 7 - 3) * scale));
    w.I16(static_cast<std::int16_t>((i % 3 - 1) * scale / 2));
    w.I16(static_cast<std::int16_t>((points / 2 - i) * scale / 4));
  }
  w.U8(0xFF);  // end mark: leaves the section an odd number of bytes long
  return w.Take();
}

// What sets one FS5 sample apart from another. The builders fill it by position, so the order of
// the fields matters. With a base of 501 the three visual models get 501 to 503, and the two
// identification words set from it become 601 and 701.
struct Fs5Dress {
  int version;
  std::int16_t panelCode;
  const char* fileTitle;
  const char* craftName;
  const char* registration;
  const char* description;
  std::int16_t modelIdBase;  // complex, simple and crash model identifiers follow it
};

// Takes its own copy of a base model in FS6 units, converts and completes it, lays out a whole
// file image by hand and returns what OpenAircraft reads from it. A model that already holds FS5
// units must not be passed in, as Vmo and the propeller would be converted twice.
AircraftModel DressAsFs5(AircraftModel m, const Fs5Dress& d) {
  m.FileVersion = d.version;
  m.PanelCode = d.panelCode;
  m.IdentWords = {};
  m.IdentWords[0] = static_cast<std::int16_t>(d.modelIdBase + 100);  // DynModID
  // The version must be one that FindFileVersion knows, because its result is used directly.
  m.IdentWords[1] = FindFileVersion(d.version)->typeWord;  // the word that names the version
  m.IdentWords[19] = static_cast<std::int16_t>(d.modelIdBase + 200);  // PerfModID
  m.IdentTail = 0;
  m.CraftName = FitFixedText(d.craftName, 30);
  // The simulator driver the aircraft is made for: FS5.0 has its own, FS5.0a and FS5.1 share one.
  m.SimName = FitFixedText(d.version == kVersionFs50 ? "SIM001.FSO" : "SIM002.FSO", 28);
  // The NUL goes in before padding, so N15KS is followed by NUL and two blanks. A registration of
  // eight characters or more would have its NUL cut off.
  m.Registration = FitFixedText(std::string(d.registration) + '\0', 8);
  m.DescriptionLead = 0;
  m.Description = FitFixedText(std::string(d.description) + '\0', 255);
  m.Fs5TailWords = {};
  m.MainBlockTag = 80;
  m.ComplexModelId = d.modelIdBase;
  m.SimpleModelId = static_cast<std::int16_t>(d.modelIdBase + 1);
  m.CrashModelId = static_cast<std::int16_t>(d.modelIdBase + 2);
  m.PropType = 0;
  // The values FS5 keeps in other units than FS6: knots for Vmo, feet for the propeller.
  m.Vmo = KnotsFromFs6Vmo(m.Vmo);
  // 76 inches is 6.33 feet and is stored as 6; the glider's 0 stays 0.
  m.PropDiam = static_cast<std::int16_t>(RoundHalfEven(m.PropDiam / 12.0));

  // Complex, simple and crash models, then an entry that marks the end of the data.
  const Bytes sections[] = {VisualModelSection(m.ComplexModelId, 40, 24),
                            VisualModelSection(m.SimpleModelId, 12, 24),
                            VisualModelSection(m.CrashModelId, 6, 16)};
  constexpr int kEntries = static_cast<int>(std::size(sections)) + 1;
  m.SectionCount = kEntries;
  // Three 16-bit words for each of the four entries, plus 6, make 30. The FSFS samples follow the
  // same sum: two entries give 18.
  m.DirectoryHead = {6 * kEntries + 6, 0, 0};
  // With sizes and raw copies emptied, the first write produces only what comes before the
  // sections, and its length becomes the offset of the first one. SectionCount is already final at
  // this point, so the directory gets its full room in that write.
  m.SectionSize.fill(0);
  for (Bytes& copy : m.SectionData) copy.clear();

  // The writer is given a copy, since it may alter the model passed to it and m is still needed
  // for the head.
  AircraftModel blocksOnly = m;
  Bytes image = WriteFs5(blocksOnly, d.fileTitle);
  std::int64_t offset = static_cast<std::int64_t>(image.size());
  std::int64_t fileEnd = offset;
  const std::int16_t ids[kEntries] = {m.ComplexModelId, m.SimpleModelId, m.CrashModelId, 0};
  for (int i = 0; i < kEntries; ++i) {
    // Each entry records where its section starts. The last pass adds no data, so entry 4, with
    // identifier 0, records the end of the data. Only the low offset word is filled, which limits
    // the image to offsets below 65536.
    m.SectionEntry[static_cast<std::size_t>(i)] = {ids[i], UnsignedToWord(static_cast<std::int32_t>(offset)), 0};
    if (i + 1 < kEntries) {
      const Bytes& data = sections[i];
      image.insert(image.end(), data.begin(), data.end());
      // The raw copy of a section begins one byte before its offset, hence the -1, and its length
      // comes from Fs5SectionCopyLength rather than from the data size. Taking the maximum keeps
      // the furthest end reached by any copy.
      fileEnd = std::max(fileEnd, offset - 1 + Fs5SectionCopyLength(static_cast<std::int64_t>(data.size())));
      offset += static_cast<std::int64_t>(data.size());
    }
  }
  // Can only be set now, when the last section has been placed, and has to be set before the head
  // is written again below.
  m.HeaderLength = static_cast<std::int32_t>(fileEnd);  // the file as the writer leaves it
  ByteWriter head;
  WriteFs5Head(m, head);
  // The offsets were unknown when the image was begun, so the finished head is laid over the
  // front. It must be as long as the first one, or it would overwrite the blocks behind it or
  // leave old bytes in between.
  std::copy(head.bytes().begin(), head.bytes().end(), image.begin());

  AircraftModel read;
  OpenAircraft(image, read);
  return read;
}

// What sets one FSFS sample apart from another, again filled by position. Unlike the FS5 samples,
// the two model identifiers go into the directory entries, and the flight model is given directly
// instead of being derived from a panel code.
struct FsfsDress {
  std::int16_t flag1;
  const char* craftName;
  const char* description;
  std::array<const char*, 8> perfSpec;
  std::int16_t dynModId, perfModId;
  int flightModel;
  std::size_t tailBytes;  // own aerodynamic data behind the blocks (flag 0 only)
};

// Completes a base model with the FSFS fields, writes it and returns what OpenAircraft reads back.
// It converts no units itself, so callers must put FSFS values into the engine fields beforehand.
AircraftModel DressAsFsfs(AircraftModel m, const FsfsDress& d) {
  m.FileVersion = kVersionFsfs;
  m.IdentWords = {};
  m.IdentWords[1] = FindFileVersion(kVersionFsfs)->typeWord;
  m.IdentTail = 0;
  m.CraftName = FitFixedText(d.craftName, 30);
  m.SimName = FitFixedText("SIMFSFS.FSO", 28);
  m.DescriptionLead = 255;
  m.Description = FitFixedText(std::string(d.description) + '\0', 255);
  for (std::size_t i = 0; i < 8; ++i) m.PerfSpecLines[i] = FitFixedText(d.perfSpec[i], 40);
  m.FlightModel = d.flightModel;
  m.AileronSens = 64;
  m.ElevatorSens = 64;
  m.RudderSens = 48;
  m.FsRollScalar = 1000;
  m.FsPitchScalar = 1000;
  m.FsYawScalar = 900;
  m.FsRollStab = 1000;
  m.FsPitchStab = 1100;
  m.FsYawStab = 950;
  m.FsfsWord70 = 0;
  m.FsfsWord71 = 0;
  m.FsfsWord79 = 0;
  m.FsfsWords = {};

  m.SectionCount = 2;
  m.DirectoryHead = {18, 0, 0};
  m.SectionEntry[0] = {d.dynModId, 0, 0};
  m.SectionEntry[1] = {d.perfModId, 0, 0};
  m.FsfsFlag1 = d.flag1;
  m.FsfsBlock1Word = 1;
  m.FsfsBlock2High = 0;
  m.FsfsWords2.clear();
  // The 60 words run from 256 to 256 + 17 * 59 = 1259 and take 120 bytes, the length set next. The
  // trailer flag has to agree with the last word, so shortening or changing this run means
  // checking both.
  for (int i = 0; i < 60; ++i) m.FsfsWords2.push_back(static_cast<std::int16_t>(256 + 17 * i));
  m.FsfsBlock2Length = static_cast<std::int32_t>(2 * m.FsfsWords2.size());
  m.FsfsTrailerFlag = true;  // the last word is not 0
  m.FsfsTail.clear();
  // Since 29 is odd, the pattern 7, 36, 65, ... passes through the 256 byte values before it
  // repeats. With tailBytes 0 the tail stays empty.
  for (std::size_t i = 0; i < d.tailBytes; ++i) m.FsfsTail.push_back(static_cast<std::uint8_t>((i * 29 + 7) & 0xFF));

  // Each call makes a fresh generator that returns the first seed once and the second from then
  // on. The counter is shared through the pointer, so a copied generator continues the count
  // instead of starting again.
  const auto fixedSeeds = [] {
    auto n = std::make_shared<int>(0);
    return [n] { return (*n)++ == 0 ? kSampleFsfsSeed1 : kSampleFsfsSeed2; };
  };
  // The length is needed inside the file it describes, so the model is written twice: a copy
  // first, just to measure it, then m with HeaderLength set. Both writes start from the same
  // seeds, so nothing but that field should differ.
  AircraftModel sized = m;
  m.HeaderLength = static_cast<std::int32_t>(WriteFsfs(sized, fixedSeeds()).size());
  const Bytes image = WriteFsfs(m, fixedSeeds());
  AircraftModel read;
  OpenAircraft(image, read);
  return read;
}

AircraftModel GliderFs50() {
  AircraftModel m = Glider();
  m.EngineType = 2;
  return DressAsFs5(m, {kVersionFs50, 49, "kestrel-fs50.air", "Kestrel 15 Sailplane", "N15KS",
                        "Single-seat 15 m class sailplane with flaps. Sample aircraft made by Tavo32.", 501});
}

// Code 53 is the highest the lower branch of FlightModelFor accepts: 53 - 2 is below 60, so the
// result is 53 - 48 = 5, the same flight model as the FS6 twin jet.
AircraftModel TwinJetFs50a() {
  AircraftModel m = TwinJet();
  return DressAsFs5(m, {kVersionFs50a, 53, "tern-fs50a.air", "Tern 200 Twin Jet", "N200TJ",
                        "Twin-engine regional jet for 90 passengers. Sample aircraft made by Tavo32.", 601});
}

AircraftModel PistonSingleFs51() {
  AircraftModel m = PistonSingle();
  return DressAsFs5(m, {kVersionFs51, 48, "sparrow-fs51.air", "Sparrow 180", "N180SP",
                        "Four-seat high-wing trainer with a 180 hp engine and fixed gear. Sample aircraft made by Tavo32.",
                        701});
}

// Replaces the FS6 engine values before dressing: HighRPM goes from 5200 to plain 2700, and the
// two oil scalars, 3 and 4096 for 1.0 in FS6, both become 1000. Flag -1 goes with an empty tail,
// as this aircraft relies on a standard template.
AircraftModel PistonSingleFsfs() {
  AircraftModel m = PistonSingle();
  m.HighRPM = 2700;     // FSFS keeps rpm
  m.EGTScalar = 1000;   // and its scalars x 1000
  m.ROPressScal = 1000;
  m.ROTempScal = 1000;
  return DressAsFsfs(m, {-1, "Sparrow 180 (Flight Shop)",
                         "Four-seat trainer on the standard light-single template. Sample aircraft made by Tavo32.",
                         {"Cruise speed       120 kts", "Stall speed         44 kts", "Range              500 nm",
                          "Ceiling         13,500 ft", "Climb rate       730 fpm", "Engine      180 hp piston",
                          "Seats                    4", "Fuel            52 gallons"},
                         711, 712, 0, 0});
}

// N1ThrustRaw holds 20000 pounds instead of the scaled 1462. Flag 0 goes with 320 bytes of tail
// data, and flight model 5 is stated outright.
AircraftModel TwinJetFsfs() {
  AircraftModel m = TwinJet();
  m.N1ThrustRaw = 20000;  // FSFS keeps pounds
  return DressAsFsfs(m, {0, "Tern 200 (Flight Shop)",
                         "Twin jet with its own aerodynamic data. Sample aircraft made by Tavo32.",
                         {"Cruise speed  Mach 0.78", "Stall speed        105 kts", "Range            1,800 nm",
                          "Ceiling         37,000 ft", "Climb rate    3,500 fpm", "Engines  2 x 20,000 lb",
                          "Seats                   90", "Fuel          4,600 gallons"},
                         611, 612, 5, 320});
}

// The table holds pointers to the builders, so no aircraft is built until SampleFileBytes asks for
// it. The FS5 file names repeat the titles passed to DressAsFs5; keep them equal, because the FS5
// writer puts the title into the file.
const SampleFile kSamples[] = {
    {"sparrow-fs6.air", "FS6: piston single", &PistonSingleFs6},
    {"kestrel-fs50.air", "FS5.0: glider", &GliderFs50},
    {"tern-fs50a.air", "FS5.0a: twin jet", &TwinJetFs50a},
    {"sparrow-fs51.air", "FS5.1: piston single", &PistonSingleFs51},
    {"sparrow-fsfs.air", "FSFS, standard template: piston single", &PistonSingleFsfs},
    {"tern-fsfs.air", "FSFS, own aerodynamic data: twin jet", &TwinJetFsfs},
    {"tern-fs6.air", "FS6: twin jet", &TwinJetFs6},
};

}  // namespace

// The view stays valid for the whole run, since the table has static storage.
std::span<const SampleFile> SampleFiles() { return kSamples; }

Bytes SampleFileBytes(const SampleFile& sample) {
  AircraftModel m = sample.build();
  const FileVersionInfo* version = FindFileVersion(m.FileVersion);
  // A builder that leaves an unknown version yields empty bytes rather than a file in some other
  // layout.
  if (version == nullptr) return {};
  if (version->fsfsTemplate) {
    // Fixed seeds, so that the samples repeat byte for byte.
    int drawn = 0;
    return WriteFsfs(m, [&drawn] { return drawn++ == 0 ? kSampleFsfsSeed1 : kSampleFsfsSeed2; });
  }
  // The FS5 and FS6 samples go through the version table; their writers need no seeds, and the
  // file name serves as the title.
  return version->write(m, sample.fileName);
}

}  // namespace tavo32::samples
