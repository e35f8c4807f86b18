// Every help topic in the help box's own words, kept exactly as the program has
// always shown them (spelling included). Each line ends with one CR; an empty
// line is a second CR; a few topics end without one.
#include "messages/help_topics.h"

namespace tavo32::messages {
namespace {

// A short name for the form column of the rows below. HelpTopicText compares this column before it
// looks at the control name, so a row is found only from the form it names. The main window is the
// form that a trigger calls "frmKorvel". The same control name could stand under both forms
// without a clash, because a row of one form is skipped while the other is searched.
constexpr HelpForm kMainWindow = HelpForm::kMainWindow;
// The form that a trigger calls "frmCalc". Its one row is "cmdHelpC", so any other control key on
// that form ends the search with nothing found and no help box opens. A new topic for that form
// needs this value in its first column; with kMainWindow it would be looked for under "frmKorvel"
// and never be found from "frmCalc".
constexpr HelpForm kCalc = HelpForm::kCalc;
// The index column for a control that is not an element of a control array. The lookup compares
// this column with the index that toolkit::SplitControlKey takes from the control key, so such a
// row is found only by a key whose index equals this value. A row with a number answers for that
// element alone: "lblTab2" has a row for 52, and since it has no kAnyIndex row either, its other
// elements have no help. A kAnyIndex row, as for "framFuelLoc" and "txtCGImpact", gives every
// element the same text.
constexpr int kPlain = kPlainControl;
// The version column for a topic that reads the same whatever kind of file is open. VersionMatches
// accepts it without looking at the file kind. Don't combine it with a version-specific row for
// the same form, control and index: the lookup stops at the first exact match, so whichever stood
// first would hide the other for the files both accept.
constexpr HelpVersions kAnyVersion = HelpVersions::kAny;
// Marks a row that is found only while the open file counts as HelpFiles::kFs5. "framFileNames"
// and "framIdent" use it, each with a partner row under the same control and index for the other
// file kind. With an FS5 file "framFileNames" gives the text about the Air File Name, and with the
// other kind the one about the .MDL names. The two rows of a pair may stand in either order, since
// no file kind accepts both.
constexpr HelpVersions kFs5Files = HelpVersions::kFs5Files;
// The partner of kFs5Files, for rows found only with HelpFiles::kFsfsAndFs6. A control whose text
// depends on the file kind needs a row for each: if one of the pair were removed, its files would
// get no help box at all for that control, because the lookup has no fallback from one version to
// the other. A kAnyIndex row is no way out either, as it is not taken for a control without an
// index.
constexpr HelpVersions kFsfsAndFs6Files = HelpVersions::kFsfsAndFs6Files;

// clang-format off
const HelpTopic kHelpTopics[] = {
    {kMainWindow, "cmdHelp0", kPlain, kAnyVersion,
     "1.  Select a new .AIR file to view by clicking the 'Open .AIR' button.\r"
     "\r"
     "2.  No changes are made to the current file unless you click the 'Save' button.\r"
     "\r"
     "3.  Use this tab to view/edit the Descriptions which will appear in FS menus.\r"
     "\r"
     "4.  Click another 'tab' to view/edit other information groups.\r"
     "\r"
     "5.  Double-click within a 'frame' on any tab for further help and hints on fields in that frame.\r"
     "\r"
     "6.  The Engine Type and Flight Model are determined by the Panel Type in the original file.\r"
     "\r"
     "7.  Note that the Panel Type and Engine Type also determine other characteristics such as stability, altitude performance and configuration in a conversion from FSFS to FS6.\r"
     "\r"
     "8.  This version of Tavo does not support conversions of engine type or FS versions or allow global changes to overall Flight Models. Only individual characteristics can be changed.\r"
     "\r"},
    {kMainWindow, "framDescription", kPlain, kAnyVersion,
     "1.  'Name' is the aircraft name exactly as it will appear in the the FS 'Select Aircraft' menu.  Max length: 27 chars in FS5 and FSFS; essentially unlimited in FS6.\r"
     "\r"
     "2.  'Description' is the info which will appear as you highlight each aircraft in FS. Max length: 255 chars in FS5 and FSFS; unlimited in FS6.\r"},
    {kMainWindow, "Frame24", kPlain, kAnyVersion,
     "1.  The fields in this frame are provided for information only.\r"
     "\r"
     "2.  The 'Panel Type' determined a default set of flight and engine performance parameters in FS and FSFS at original design time - which you are then able to fine-tune with Tavo.\r"
     "\r"
     "3.  The 'Flight Model' refers to the default set of flight parameters (Template) which apply for each Panel Type.\r"
     "    (A number of Panel Types may even share a single - or almost identical - 'Flight/Performance Model').\r"
     "    For FlightShop aircraft, this also reflects the 'flight model' used by FS6 after conversion.\r"
     "\r"
     "4.  Flight Model = 'unknown': some panel management utilities change the FS95 air file such that the Flight Model can no longer be determined.\r"
     "\r"
     "5.  This version of Tavo does not support a global change of flight model - you must change each parameter separately.\r"
     "\r"},
    {kMainWindow, "framFSFSPerf", kPlain, kAnyVersion,
     "Enter up to 8 lines of up to 40 characters each which will provide users with ready-to-hand details of aircraft dimensions and performance characteristics plus designer and copyright details.\r"},
    {kMainWindow, "framF6Perf", kPlain, kAnyVersion,
     "1.  In FS6, the performance specs are free-format and of essentially unlimited length.\r"
     "\r"
     "2.  In FSFS, the performance specs comprise up to 8 lines of up to 40 chars each.\r"
     "\r"
     "3.  Tavo does not support display or edit of FS5 performance specs.\r"},
    {kMainWindow, "framNavigation", kPlain, kAnyVersion,
     "1.  Use these fields to change the available navigation aids for an aircraft.\r"
     "\r"
     "2.  Selecting the RMI/HSI option will disable OBI selection for VORs on non-HSI panels.\r"
     "\r"
     "3.  Most selected options will become usable in flight from the keyboard - even if the panel has no associated visible instruments !\r"
     "\r"
     "4.  The 'Land-Me' function is native only to the Cessna RG182, but also works fairly well with other small props and some nimble jets.  It can't handle the big iron though!\r"
     "\r"},
    {kMainWindow, "cmdHelp1", kPlain, kAnyVersion,
     "1.  Select a new .AIR file to view by clicking the 'Open .AIR' button.\r"
     "\r"
     "2.  No changes are made to the current file unless you click the 'Save' button.\r"
     "\r"
     "3.  Use this tab to view/edit the general Configuration of the aircraft.\r"
     "\r"
     "4.  Double-click a blank spot within any frame to get help on the fields in that frame.\r"
     "\r"
     "5.  Click the 'Show Locations' button to view/edit fuel tank, gear and scrape point locations. (The button will then change to 'Hide Locations'.)\r"
     "\r"},
    {kMainWindow, "Frame23", kPlain, kAnyVersion,
     "1.  You may change the type of landing gear here.\r"
     "\r"
     "Hint: removing steering also changes the tail wheel to a tail 'skid' with extra drag - as found on early biplanes with no brakes.\r"
     "\r"
     "WARNING:  Tail-draggers with steering selected will steer in the opposite (wrong) direction off the rudder pedals in FS6.\r"
     "\r"},
    {kMainWindow, "Frame8", kPlain, kAnyVersion,
     "1.  Capacities must be entered in US gallons for each tank.\r"
     "\r"
     "2.  The Total Capacity and Total Weight values are shown for information only.\r"
     "\r"
     "3.  FS calculates fuel usage based on weight rather than volume, so the density of the normal fuel used is relevant for range.\r"
     "\r"
     "4.  FS95 also uses Fuel Capacity to determine landing and ground handling stability \r"
     "     (Hint: if you change the ZFW or Fuel Capacity significantly, you may need to similarly increase/decrease 'Bouce Damping'.\r"
     "\r"
     "5.  This version of the Flightwright cannot access/change fuel density for FSFS aircraft models.\r"},
    {kMainWindow, "Frame11", kPlain, kAnyVersion,
     "1.  The pilot's viewpoint should be from the seat the pilot will occupy.\r"
     "    (in most multi-seat aircraft this is left of centre for the captain/student and right of centre for the co-pilot/instructor).\r"
     "\r"
     "2.  For consistency, all locations in this program are in FlightSim internal format ie. Fore/Right/Up = +ve; Aft/Down/Left = -ve.\r"
     "   (NOTE: FlightShop and some other utilities vary between +ve and -ve for Aft locations).\r"},
    {kMainWindow, "framFuelLoc", kAnyIndex, kAnyVersion,
     "1.  Fuel tank locations can affect pitch and/or roll stability if left and right tanks are used asynchronously.\r"
     "    (Most standard FS planes have both left and right main tanks in the same place - the COG of the aircraft!).\r"
     "\r"
     "2.  For consistency, all locations in this program are in FlightSim internal format ie. Fore/Right/Up = +ve; Aft/Down/Left = -ve.\r"
     "    (NOTE: FlightShop and some other utilities vary between +ve and -ve directions for Fore/Aft locations).\r"
     "\r"
     "3.  This version of the Flightwright cannot change tank locations for FSFS aircraft models.\r"},
    {kMainWindow, "framGearLoc", kPlain, kAnyVersion,
     "1.  Gear locations (footprint) affect landing stability.\r"
     "    (the locations here are where the outermost tyres in a set meet the tarmac).\r"
     "\r"},
    {kMainWindow, "framScrapeLoc", kPlain, kAnyVersion,
     "1.  The Scrape Points determine when a ground crash has occured.\r"
     "   (For example, the Front (Nose) scrape is usually behind the actual tip).\r"
     "2.  For consistency, all locations in this program are in FlightSim internal format ie. Fore/Right/Up = +ve; Aft/Down/Left = -ve.\r"
     "   (NOTE: FlightShop and some other utilities vary between +ve and -ve for Aft locations).\r"},
    {kMainWindow, "Frame10", kPlain, kAnyVersion,
     "1.  These colours will be used by FS when:\r"
     "     a) The 'Aircraft Textures' option is turned off in the FS Options menu; or,\r"
     "     b) The 'Simple Aircraft Model' option is selected in FS; or,\r"
     "     c) FS can't find a texture file for the relevant component.\r"
     "\r"
     "2.  Aircraft converted to FS95 from FSFS will not use these colours (it seems that default colours are in the .MDL file).\r"
     "\r"
     "3.  I have not tested colours beyond #13.\r"
     "\r"
     "4.  Each type of aircraft (actually, 'panel type') has a different number of these default coloured sections.\r"
     "\r"},
    {kMainWindow, "cmdHelp2", kPlain, kAnyVersion,
     "1.  Select a new .AIR file to view by clicking the 'Open .AIR' button.\r"
     "\r"
     "2.  No changes are made to the current file unless you click the 'Save' button.\r"
     "\r"
     "3.  Use this tab to edit the Aerodynamics of the airframe and control surfaces.\r"
     "\r"
     "4.  Click the 'Show' button to view/edit the locations and other characteristics of the control surfaces. (The button then change to 'Hide'.)\r"
     "\r"
     "5.  Note that changing one parameter alone may not significantly alter overall aerodynamics.\r"
     "\r"
     "6.  Double-click a blank spot within any frame to get help on the fields in that frame.\r"},
    {kMainWindow, "Frame21", kPlain, kAnyVersion,
     "1.  'Dihedral' is the wing angle up (or down) from the horizontal. Larger angles improve directional stability. Typical dihedrals are around +6 degrees.\r"
     "\r"
     "3.  'Aspect Ratio' is the Wingspan divided by the Average Wing Depth (Mean Chord).\r"
     "     (higher 'Aspect Ratio' = narrower wing = reduced drag = improved fuel economy).\r"
     "\r"
     "2.  Sweep: I am not sure if FS uses sweep (which improves transonic performance) - or even whether this field is actually sweep!\r"
     "     (early tests indicated it was a yaw stability component)\r"
     "     (the field is an offset - in inches - for either the wing or the rudder)\r"
     "\r"
     "4.  'Other' affects drag and stability but I don't know what it is.\r"},
    {kMainWindow, "Frame6", kPlain, kAnyVersion,
     "1.  Mmo = Maximum Operating Mach.  Mach 1.0 = approx 660 KIAS (Kts True Air Speed) at Seal Level.\r"
     "\r"
     "2.  Vmo = Maximum Operating Velocity.  Maximum Knots Indicated Air Speed which the wing can sustain.\r"
     "\r"
     "3.  Crash VS = Maximum Vertical Speed which the wings/gear can sustain at touchdown.\r"
     "\r"
     "4.  Max AoA = Maximum Angle of Attack allowed by the wing design.\r"
     "        (not sure if changing this reference figure will affect performance).\r"
     "\r"},
    {kMainWindow, "framPrimSurf", kPlain, kAnyVersion,
     "1.  The Moments of Inertia (degree of resistance to movement) affect roll, pitch and yaw responsiveness to controls.\r"
     "\r"
     "2.  The Roll, Pitch and Yaw Scalars affect Roll, Pitch and Yaw rates.\r"
     "    WARNING: The FS Converter contains a bug which copies the Aileron/Roll Scalar to the Rudder/Yaw Scalar.\r"
     "\r"
     "3.  Vertical Tail (stabiliser) area, and location affect yaw (and roll) stability.\r"
     "\r"
     "4.  Aileron Lift also affects roll rate.\r"
     "\r"
     "5.  Roll Damping also affects ability to quickly stop rolling or 'snap roll'.\r"},
    {kMainWindow, "lblTab2", 52, kAnyVersion,
     "This model uses standard FSFS Template values for its Moments of Inertia."},
    {kMainWindow, "framFixedSurf", kPlain, kAnyVersion,
     "1.  Main Wing: Enter an Aspect Ratio (above) and a Span.  The Area and Mean Chord will then be calculated for reference.  The Location is fore(+)/aft(-) of CoG (usually aft) and affects directional stability.\r"
     "\r"
     "2.  Horizontal Tail (stabiliser) area, location and span affect pitch (and roll) stability.\r"
     "\r"
     "3.  Vertical Tail (stabiliser) area, and location affect yaw (and roll) stability.\r"
     "\r"
     "4.  A Canard Tail (forward of the main wing) will have a major impact on stability.\r"
     "    (and would also require changing the signs of many coefficients, scalars and moments !!)\r"
     "\r"
     "5.  The horizontal and vertical Moments affect roll and pitch stability.\r"},
    {kMainWindow, "Frame4", kPlain, kAnyVersion,
     "1.  FS uses the Maximum Gross Landing Weight (MGLW) - called 'Gross Weight' in FSFS - for stress/lift limit calculations.\r"
     "\r"
     "2.  FS95 uses Zero Fuel Weight (ZFW) - called 'Empty Weight' in FSFS - plus fuel capacity to determine landing and ground handling stability \r"
     "     (Hint: if you change the ZFW or Fuel Capacity significantly, you may need to similarly increase/decrease 'Bouce Damping'.\r"
     "\r"},
    {kMainWindow, "txtZFW", kPlain, kAnyVersion,
     "You may also need to increase/decrease 'Bounce Damping' if you significantly increase/decrease Zero Fuel Weight."},
    {kMainWindow, "Frame3", kPlain, kAnyVersion,
     "1.  Increasing a drag coefficient (CD) will increase the drag caused by the corresponding component.\r"
     "\r"
     "Hint:  Reducing Zero Lift Drag ('parasitic/airframe drag' or CD0), can increase top speed.\r"
     "\r"
     "Hint:  Reducing Induced Drag ('lift related drag' or CDi), can improve cruise performance.\r"
     "\r"
     "Hint:  Increasing Flaps Drag can simulate 'Fowler' flaps.\r"
     "        (Flaps Lift is initially determined by the difference between Clean Stall and Dirty Stall).\r"
     "\r"
     "Hint:  A very large increase in flaps or spoiler drag can simulate an 'arresting hook' for carrier operations.\r"
     "\r"},
    {kMainWindow, "Frame12", kPlain, kAnyVersion,
     "1. Flap notches is the number of 'steps' available including full-up and full-down.\r"
     "\r"
     "2. Flap Moment determines amount of up (-ve) or down (+ve) pitching when flaps are lowered.\r"
     "\r"
     "3. Gear Moment is the same effect when gear is lowered.\r"
     "\r"
     "4. The difference between Stall Clean (flaps up) and Stall Dirty (flaps down) determines flap lift.\r"
     "\r"},
    {kMainWindow, "cmdHelp3", kPlain, kAnyVersion,
     "1. Select a new .AIR file to view by clicking the 'Open .AIR' button.\r"
     "\r"
     "2. No changes are made to the current file unless you click the 'Save' button.\r"
     "\r"
     "3. Use this tab to edit the Engine Dynamics and locations for Prop or Jet engines.\r"
     "\r"
     "4. The type of engine is determined by the Panel Type in the original file.\r"
     "   (The engine type cannot be changed in this version of the Flightwright).\r"
     "\r"
     "5.  Double-click a blank spot within any frame to get help on the fields in that frame.\r"
     "\r"},
    {kMainWindow, "framEngStats", kPlain, kAnyVersion,
     "These calculated statistics are for reference only.\r"},
    {kMainWindow, "framEngLoc", kPlain, kAnyVersion,
     "Engine locations affect 'engine out' yawing among other things.\r"},
    {kMainWindow, "Frame16", kPlain, kAnyVersion,
     "1.  'Reverse Thrust' is the (approximate) percentage of full power applied when reversers are at full.\r"
     "\r"
     "2.  'Spool Time' is the time taken to reach full rotation speed (and power) after switch-on.\r"
     "\r"
     "3.  'Temp/Thrust (Ratio)' determines the rate of loss of thrust on engine warmup.\r"
     "\r"},
    {kMainWindow, "txtN1TempScalar", kPlain, kAnyVersion,
     "This value is only available in FSFS and FS6 models.  It probably scales the temperature derived from 'N2 Warmup Time' opposite."},
    {kMainWindow, "Frame15", kPlain, kAnyVersion,
     "1.  Fuel Consumption may be adjusted in 2 ways:\r"
     "    a) 'Fuel Consumption Scalar' (Thrust Specific Fuel Consumption) is a factor which adjusts both consumption and indicated fuel flow.  This would be the normal way to change consumption up or down.\r"
     "    b) 'Base Consumption' is another factor which adjusts the consumption only.  Use this to adjust consumption while keeping flow readings unchanged.\r"
     "\r"
     "2.  'Flameout Altitude' is the maximum operating altitude of the engine (if the flight model will allow it to get that high!).\r"
     "\r"
     "3.  'Spool Time' is the time taken to reach full rotation speed (and power) after switch-on.\r"
     "\r"
     "4.  'Warmup Time' determines how quickly the turbine warms up (and loses thrust!) after switch-on.\r"
     "\r"},
    {kMainWindow, "txtN1SpecFC", kPlain, kAnyVersion,
     "This value is only available in FSFS and FS6 models.  It either supercedes or scales the value in 'Fuel Consumption' below."},
    {kMainWindow, "txtN2fuel", kPlain, kAnyVersion,
     "This is the only fuel consumption value available in FS5 models.  It is either superceded or scaled by the value in 'N1 Specific Fuel Consumption' above."},
    {kMainWindow, "txtN2warmup", kPlain, kAnyVersion,
     "The thrust at any moment is a function of (inverse) N2 temperature and the throttle position.  This value determines how quickly N2 warms up - and therefore loses thrust, particularly for takeoff."},
    {kMainWindow, "Frame14", kPlain, kAnyVersion,
     "I am not sure to what degree the Oil parameters affect engine performance - other than failure rates.\r"},
    {kMainWindow, "framUnknownJet", kPlain, kAnyVersion,
     "The usage of these parameters is unknown at press time.\r"
     "They have been included for the sake of completeness and to allow experimentation.\r"},
    {kMainWindow, "framPropRPM", kPlain, kAnyVersion,
     "RPM Scalars influence idle and high RPM.  The actual relationships are untested.\r"
     "\r"
     "Hint: the values are inversely proportional to High RPM - they should both be decreased as High RPM is increased.\r"
     "\r"},
    {kMainWindow, "Frame36", kPlain, kAnyVersion,
     "I am not sure to what degree the Oil parameters affect engine performance or failure rates.\r"
     "\r"
     "WARNING: the FS Converter does only an approximate conversion of the Oil Pressure Scalar from FSFS - truncating scalars to the nearest 1/3rd.\r"
     "\r"},
    {kMainWindow, "framUnknownProp", kPlain, kAnyVersion,
     "The usage of these parameters is unknown at press time.\r"
     "They have been included for the sake of completeness and to allow experimentation.\r"},
    {kMainWindow, "Frame26", kPlain, kAnyVersion,
     "Shaft HorsePower:  FlightSim is based on an expected minimum of 180 SHP for reciprocating engines.\r"
     "                    (Note: to set a value of less than 180HP requires using a Glider Template.\r"
     "\r"
     "High RPM:  the High RPM setting will only be reached if the propeller is not too large.\r"
     "             changing the High RPM setting will also affect Idle RPM.\r"
     "\r"
     "Hint: low speed torque can be increased (reducing takeoff distance) by increasing propeller diameter.\r"
     "       (but top speed may be reduced).\r"
     "\r"},
    {kMainWindow, "Frame25", kPlain, kAnyVersion,
     "For FS95, 'Man' means there is no menu option to choose pitch adjustment type.\r"},
    {kMainWindow, "Frame17", kPlain, kAnyVersion,
     "Self-explanatory.\r"},
    {kMainWindow, "Frame13", kPlain, kAnyVersion,
     "Propeller Diameter:  increasing diameter improves takeoff performance - but may reduce top speed.\r"
     "\r"},
    {kMainWindow, "cmdHelp4", kPlain, kAnyVersion,
     "1.  Select a new .AIR file to view by clicking the 'Open .AIR' button.\r"
     "\r"
     "2.  No changes are made to the current file unless you click the 'Save' button.\r"
     "\r"
     "3.  Use this tab WITH CARE to edit the Aerodynamics of the airframe and control surfaces.\r"
     "\r"
     "4.  In general, 'scalars' should be changed in small increments - they refer to table entries and can cause major problems if wrongly set.\r"
     "\r"
     "5.  In general, 'coefficients' may be more freely changed without upsetting the AutoPilot!\r"
     "\r"
     "6.  Note that changing one parameter alone may not significantly alter overall aerodynamics - since many are inter-related.\r"
     "    (Many original values were calculated from more than 10 related values).\r"
     "\r"
     "7.  Double-click a blank spot within any frame to get help on the fields in that frame.\r"
     "\r"},
    {kMainWindow, "framTab4", 0, kAnyVersion,
     "1.  These parameters determine the effective range of the controls within the Airframe and Engine Tables.\r"
     "\r"
     "2.  Normally the range is fixed by the Panel Type (ie. generic Flight Model).\r"},
    {kMainWindow, "framTab4", 1, kAnyVersion,
     "Supplementary scalars for the components on the 'Airframe' tab.\r"
     "\r"
     "1.  'Drag Factor':  this value seems to have no noticeable effect on flight model.\r"
     "\r"
     "2.  'Base IAS':  this value is directly added to the Indicated AirSpeed.\r"
     "\r"
     "3.  'Wing Angle':  this value is the Wing Angle of Incidence.\r"
     "\r"
     "4.  'CDi/Aspect':  this value may be releated to wing thickness.\r"
     "\r"},
    {kMainWindow, "framTab4", kAnyIndex, kAnyVersion,  // 2 and any index without its own topic
     "Unless a parameter is specifically labelled, its actual effect is basically unknown !\r"
     "(These parameters are included for the sake of completeness and to allow experimentation).\r"
     "(Abbreviations:  RPY = Roll, Pitch and/or Yaw.  Ctrl = joystick controls.  AutoP = Autopilot).\r"},
    {kMainWindow, "framTab4", 3, kAnyVersion,
     "These fields control impact 'bounce', gear strength and/or weight distribution through the gear sets.\r"
     "\r"
     "They should be adjusted up/down in proportion to changes in the ZFW and MGLW.\r"
     "\r"
     "Hint 1: if they are too high or too low the plane will 'bounce'; if much too low, the gear will 'snap'!\r"
     "\r"
     "Hint 2: The ratio of max:min should also be approximately 6-12:1 (FS95 default = 8:1)\r"
     "\r"},
    {kMainWindow, "framTab4", 4, kAnyVersion,
     "1.  'Centre of Gravity': offset is from the Centre of Rotation (usually 0).\r"
     "\r"
     "2.  Location 1158 is set by FSFS and FSconv to the same location as the right aux fuel tank and is possibly a spoiler (or flap, or 2nd aux tank set) location.\r"
     "\r"},
    {kMainWindow, "framTab4", 5, kAnyVersion, nullptr},
    {kMainWindow, "framTab4", 6, kAnyVersion, nullptr},
    {kMainWindow, "framTab4", 7, kAnyVersion,
     "1.  'Payload Moment': a pitching factor which should be increased with Main Gear Height.\r"
     "\r"
     "2.  'Fuselage Angle': the angle from horizontal of the fuselage centreline at rest on the gear.\r"
     "     (see also 'Wing Angle' in Base Values panel above).\r"
     "\r"},
    {kMainWindow, "txtCGImpact", kAnyIndex, kAnyVersion,
     "Increase these values if ZFW or Fuel Capacity has increased. The ratio of max/min should be in the range of 6-10:1"},
    {kMainWindow, "cmdHelp5", kPlain, kAnyVersion,
     "1.  Use this tab to change file and module reference information.  FOR EXPERTS ONLY.\r"
     "\r"
     "2.  Double-click a blank spot within any frame to get help on the fields in that frame.\r"
     "\r"},
    {kMainWindow, "framUnused", kPlain, kAnyVersion,
     "As far as is known, these parameters are unused or for special models only.\r"
     "(see also location 1158 on the Miscellaneous tab).\r"
     "(They are included for the sake of completeness).\r"},
    {kMainWindow, "framFileNames", kPlain, kFs5Files,
     "1.  FS5 requires the Air File Name to be stored in the air file to load the aircraft. (Tavo updates this field for you when the file is saved).\r"
     "\r"},
    {kMainWindow, "framFileNames", kPlain, kFsfsAndFs6Files,
     "1.  FS6 requires the names of the various visual .MDL files (just the filename - without the path or .MDL extension).\r"
     "\r"},
    {kMainWindow, "framIdent", kPlain, kFs5Files,
     "Experienced non-FSFS designers will understand the need for unique Module IDs to ensure visual models and performance specs are properly displayed in FS5.\r"
     "(These parameters are included for the sake of completeness.)\r"
     "\r"},
    {kMainWindow, "framIdent", kPlain, kFsfsAndFs6Files,
     "Registration Number:  might(?) be used for ATC or multi-player identification.\r"
     "\r"
     "Panel Code:  cannot be changed in Tavo.  Use a panel management utility which does not edit the air file.\r"
     "Hint:  only certain Panel Codes are valid at design time within FS and FSFS - and therefore Tavo - because they are also used to select certain flight model characteristics.\r"
     "\r"},
    {kMainWindow, "framConfigOptions", kPlain, kAnyVersion,
     "These options were placed here because of a lack of space elsewhere.  Their usage is unknown at press time.\r"
     "(They are included for the sake of completeness).\r"},
    {kCalc, "cmdHelpC", kPlain, kAnyVersion,
     "1.  WARNING!! Be sure to keep a record of values changed.  Changes made on this screen can cause FS to freeze if new values are out of range!\r"
     "\r"
     "2.  Return to the main tab screen to save changes (click the \"Back\" button).\r"
     "     (No changes are made to the original file until you click a \"Save\" button).\r"
     "\r"
     "3.  Use this panel to fine-tune stability parameters or to correct default FS values which are not to your liking.\r"
     "\r"
     "4.  Most of these values are initially calculated from basic parameters (eg. Wingspan, Aspect Ratio, Stall Speeds, MGLW, etc).\r"
     "\r"
     "5.  Note that the Panel Type and Engine Type determine many of the default values in both FSFS and FSFS-to-FS6 conversions.\r"
     "     (FS and FSFS assume that a particular panel and engine combination will be used only in a particular type of airframe).\r"
     "\r"
     "6.  This version of Tavo does not perform conversions or allow changing overall Flight Models - only individual characteristics can be changed.\r"
     "\r"},
};
// clang-format on

}  // namespace

// Gives the lookup a read-only view of the table, which has internal linkage and can't be named
// from another source file. The array lives as long as the program, so the span and pointers to
// its rows stay valid after the call. The length comes from the array itself, so a row can be
// added or removed without a count to update. Rows with a null text are part of the view, as
// "framTab4" 5 and 6 show, so a caller must test the text before using it. Those two rows are
// needed: without them, elements 5 and 6 would fall back to the general kAnyIndex text of
// "framTab4" instead of showing nothing.
std::span<const HelpTopic> HelpTopics() { return kHelpTopics; }

}  // namespace tavo32::messages
