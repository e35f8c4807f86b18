/*
 * Constant tables tie each field of an FS5 block to its byte offset in the file and, where needed,
 * to a narrower file cell or an allowed range. Nothing is read or written here: the accessors at
 * the end hand the tables out as spans, and the code that walks a block adds the block's own
 * position. Parts that exist only in some file versions sit in tail tables, to be combined with
 * the common table of the same block. Slot order matters, because a failed range check ends the
 * reading of a table and leaves its later fields unread.
 */
#include "aircraft/fs5_layout.h"

#include "aircraft/errors.h"

namespace tavo32::fs5 {
namespace {

using enum FileCell;

// The tag is checked with equal lower and upper bounds, so only kMainBlockTagValue passes. It is
// the last slot here, so the name and the three model ids are already stored when a wrong tag is
// found.
constexpr FieldSlot kMainHead[] = {
    TAVO32_TEXT_SLOT(AirFileName, 0, 26),
    TAVO32_SLOT(SimpleModelId, 26),
    TAVO32_SLOT(ComplexModelId, 28),
    TAVO32_SLOT(CrashModelId, 30),
    TAVO32_SLOT(MainBlockTag, 32).Check(kMainBlockTagValue, kMainBlockTagValue, kErrMainBlockTag),
};

// Offsets go on counting from the start of the main block, not from the end of kMainHead: the
// first slot is at 34, right behind the tag word at 32. The last word, at 116, ends at 118, which
// is kMainBlockLength.
constexpr FieldSlot kMainRest[] = {
    TAVO32_SLOT(Colours, 34),
    TAVO32_SLOT(CtrlEffect, 66),
    TAVO32_SLOT(PilotLoc, 78),
    TAVO32_SLOT(PayloadMoment, 84),
    TAVO32_SLOT(FuselageAngle, 88),
    TAVO32_SLOT(TankCap, 90),
    TAVO32_SLOT(TankCapOther, 98),
    TAVO32_SLOT(NumEngines, 102).Check(0, 4, kErrFs5NumEngines),
    TAVO32_SLOT(FuelDensity, 104),
    TAVO32_TEXT_SLOT(Registration, 106, 8),
    TAVO32_SLOT(RevThrust, 114),
    TAVO32_SLOT(PropType, 116).Check(0, 1, kErrFs5PropType),
};

// WingArea and Vmo are wider in the model than in this block, so they name an unsigned 16-bit
// cell. With WingArea at 98, Dihedral therefore follows at 100, whereas the FS6 record has it at
// 102. The common part ends with the word at 126, so it fills exactly the 128 bytes of
// kPrimaryBlockLength49.
constexpr FieldSlot kPrimary[] = {
    TAVO32_SLOT(PanelCode, 0),
    TAVO32_SLOT(CoG, 2),
    TAVO32_SLOT(RollMOI, 8),
    TAVO32_SLOT(RollDamper, 12),
    TAVO32_SLOT(PitchMOI, 16),
    TAVO32_SLOT(YawMOI, 20),
    TAVO32_SLOT(CdZeroLift, 24),
    TAVO32_SLOT(DragFactor, 26),
    TAVO32_SLOT(CdFlaps, 28),
    TAVO32_SLOT(CdGear, 30),
    TAVO32_SLOT(CdInduced, 32),
    TAVO32_SLOT(CdSpoiler, 34),
    TAVO32_SLOT(DragTemplate, 36),
    TAVO32_SLOT(AutoPTemplate, 42),
    TAVO32_SLOT(StallClean, 48),
    TAVO32_SLOT(StallDirty, 50),
    TAVO32_SLOT(MGLW, 52),
    TAVO32_SLOT(MGTOW, 56),
    TAVO32_SLOT(IasAdjust, 60),
    TAVO32_SLOT(WeightTemplate, 62),
    TAVO32_SLOT(ZFW, 68),
    TAVO32_SLOT(RetractGear, 72),
    TAVO32_SLOT(Winglets, 74),
    TAVO32_SLOT(StabArea, 76),
    TAVO32_SLOT(Canard, 78).Check(0, 2, kErrCanard),
    TAVO32_SLOT(StabMOI, 80),
    TAVO32_SLOT(StabLocn, 82),
    TAVO32_SLOT(StabSpan, 84),
    TAVO32_SLOT(TailArea, 86),
    TAVO32_SLOT(TailMOI, 88),
    TAVO32_SLOT(TailLocn, 90),
    TAVO32_SLOT(WingSweep, 92),
    TAVO32_SLOT(WingLocn, 94),
    TAVO32_SLOT(WingMChord, 96),
    TAVO32_SLOT_AS(WingArea, 98, U16),
    TAVO32_SLOT(Dihedral, 100),
    TAVO32_SLOT(WingOther, 102),
    TAVO32_SLOT(WingSpan, 104),
    TAVO32_SLOT(CrashResist, 106),
    // 108: speed word, see kSpeedWordOffset
    TAVO32_SLOT(MaxAoA, 110),
    TAVO32_SLOT_AS(Vmo, 112, U16),
    TAVO32_SLOT(AileronScalar, 114),
    TAVO32_SLOT(ElevatorScalar, 116),
    TAVO32_SLOT(RudderScalar, 118),
    TAVO32_SLOT(Rpy1Template, 120),
    TAVO32_SLOT(Rpy2Scalar, 126),
};

// These last four bytes, 128 to 131, bring the block from 128 to 132 bytes. Apply the table only
// to the longer block; in the shorter one the next block already starts at this offset.
constexpr FieldSlot kPrimaryTail50[] = {
    TAVO32_SLOT(Rpy2Coeff, 128),
};

// Most 32-bit fields of this block are one signed word in the file.
constexpr FieldSlot kSecondary[] = {
    TAVO32_SLOT(Stab1, 0),
    TAVO32_SLOT_AS(PitchStabMom1, 2, I16),
    TAVO32_SLOT(PitchStabCompD, 4),
    TAVO32_SLOT_AS(PitchStabMom2, 6, I16),
    TAVO32_SLOT(PitchStabCompAP, 8),
    TAVO32_SLOT(HStabLift, 10),
    TAVO32_SLOT(FlapsLift, 12),
    TAVO32_SLOT(Stab2, 14),
    TAVO32_SLOT(AileronLift, 20),
    TAVO32_SLOT_AS(YawStabMom1, 22, I16),
    TAVO32_SLOT(Coef1113, 24),
    TAVO32_SLOT(WingLift, 26),
    TAVO32_SLOT(Coef1115, 28),
    TAVO32_SLOT_AS(RollStabMom1, 30, I16),
    TAVO32_SLOT(Coef1117, 32),
    TAVO32_SLOT_AS(YawStabMom2, 36, I16),
    TAVO32_SLOT(Coef1120, 38),
    TAVO32_SLOT_AS(PitchStabMom3, 40, I16),
    TAVO32_SLOT(PitchStabComp, 42),
    TAVO32_SLOT_AS(PitchStabMom4to8, 44, I16),
    TAVO32_SLOT(FlapMoment, 54),
    TAVO32_SLOT(GearMoment, 56),
    TAVO32_SLOT_AS(YawStabMom3, 58, I16),
    TAVO32_SLOT(YawStabComp, 60),
    TAVO32_SLOT_AS(YawStabMom4, 68, I16),
    TAVO32_SLOT(Coef1140, 70),
    TAVO32_SLOT_AS(YawStabMom5, 74, I16),
    TAVO32_SLOT(Coef1143, 76),
    TAVO32_SLOT(YawStabCompAP, 82),
    TAVO32_SLOT_AS(YawStabMom6, 90, I16),
    TAVO32_SLOT(FuelMainLoc, 94),
    TAVO32_SLOT(FuelAuxLoc, 100),
    TAVO32_SLOT(OtherLoc, 106),
    TAVO32_SLOT(Eng1Loc, 112),
    TAVO32_SLOT(Eng2Loc, 118),
    TAVO32_SLOT(Eng3Loc, 124),
    TAVO32_SLOT(Eng4Loc, 130),
    TAVO32_SLOT(MainGearLoc, 136),
    TAVO32_SLOT(CentreGearLoc, 142),
    TAVO32_SLOT(MGImpactMax, 148),
    TAVO32_SLOT_AS(MGImpactMin, 152, U16),
    TAVO32_SLOT(CGImpactMax, 154),
    TAVO32_SLOT_AS(CGImpactMin, 158, U16),
    TAVO32_SLOT(Coef1169, 160),
    TAVO32_SLOT(TailScrapeLoc, 162),
    TAVO32_SLOT(NoseScrapeLoc, 168),
    TAVO32_SLOT(WingScrapeLoc, 174),
    TAVO32_SLOT(Coef1173, 180),
};

// The step between offsets is the table size: most take 34 bytes, while Table0402 runs from 68 to
// 134 and so takes 66. The common part ends at 1050, where exactly one of the two tails has to
// follow.
constexpr FieldSlot kTemplate[] = {
    TAVO32_SLOT(Table0400, 0),    TAVO32_SLOT(Table0401, 34),   TAVO32_SLOT(Table0402, 68),
    TAVO32_SLOT(Table0410, 134),  TAVO32_SLOT(Table0411, 168),  TAVO32_SLOT(Table0412, 202),
    TAVO32_SLOT(Table0413, 236),  TAVO32_SLOT(Table0414, 270),  TAVO32_SLOT(Table0420, 304),
    TAVO32_SLOT(Table0421, 338),  TAVO32_SLOT(Table0422, 372),  TAVO32_SLOT(Table0423, 406),
    TAVO32_SLOT(Table0430, 440),  TAVO32_SLOT(Table0431, 474),  TAVO32_SLOT(Table0432, 508),
    TAVO32_SLOT(Table0433, 542),  TAVO32_SLOT(Table0440, 576),  TAVO32_SLOT(Table0441, 610),
    TAVO32_SLOT(Table0442, 644),  TAVO32_SLOT(Table0443, 678),  TAVO32_SLOT(Table0450, 712),
    TAVO32_SLOT(Table0451, 746),  TAVO32_SLOT(Table0452, 780),  TAVO32_SLOT(Table0453, 814),
    TAVO32_SLOT(Table0454, 848),  TAVO32_SLOT(Table0460, 882),  TAVO32_SLOT(Table0461, 916),
    TAVO32_SLOT(Table0462, 950),  TAVO32_SLOT(Table04x1, 984),
};

// For the 1152-byte form of the block. It starts at the same offset as kTemplateTail49, so using
// both on one file would read the same bytes twice with different meanings.
constexpr FieldSlot kTemplateTail50[] = {
    TAVO32_SLOT(Table04x2, 1050),
    TAVO32_SLOT(Table04x3, 1084),
    TAVO32_SLOT(Table04x4, 1134),
};

// For the 1052-byte form, where only two bytes follow the common tables.
constexpr FieldSlot kTemplateTail49[] = {
    TAVO32_SLOT(Table04End49, 1050),
};

// Scalars fill the first 52 bytes and tables the rest. The last two tables are larger than the
// others: Table0503 runs from 222 to 384, 162 bytes, and Table0504 takes the same again up to 546,
// the block length.
constexpr FieldSlot kRecip[] = {
    TAVO32_SLOT(ROPressScal, 0),
    TAVO32_SLOT(ROTempScal, 2),
    TAVO32_SLOT(Rs0500_3, 4),
    TAVO32_SLOT(HighRPM, 14),
    TAVO32_SLOT(Rs0500_9, 16),
    TAVO32_SLOT(ShaftHP, 30),
    TAVO32_SLOT(Rs0500_17, 32),
    TAVO32_SLOT(PropDiam, 34),
    TAVO32_SLOT(EGTScalar, 36),
    TAVO32_SLOT(Rs0500_21, 38),
    TAVO32_SLOT(Table05x1, 52),
    TAVO32_SLOT(Table0501, 86),
    TAVO32_SLOT(Table0502, 120),
    TAVO32_SLOT(Table05x4, 154),
    TAVO32_SLOT(Table05x5, 188),
    TAVO32_SLOT(Table0503, 222),
    TAVO32_SLOT(Table0504, 384),
};

// Scalars end at 38, then six tables of 34 bytes each follow: 38 + 6 x 34 = 242, the block length.
constexpr FieldSlot kTurbine[] = {
    TAVO32_SLOT(OilPressScal, 0),
    TAVO32_SLOT(OilPressLimit1, 2),
    TAVO32_SLOT(OilPressLimit2, 4),
    TAVO32_SLOT(Rs0600_04, 6),
    TAVO32_SLOT(OilTempUnit, 8),
    TAVO32_SLOT(N2Warmup, 10),
    TAVO32_SLOT(N2Spool, 12),
    TAVO32_SLOT(N1Spool, 14),
    TAVO32_SLOT(Rs0600_09, 16),
    TAVO32_SLOT(OilPGaugeScale, 18),
    TAVO32_SLOT(Rs0600_11, 20),
    TAVO32_SLOT(N2Fuel, 22),
    TAVO32_SLOT(Rs0600_13, 24),
    TAVO32_SLOT(N2Flameout, 36),
    TAVO32_SLOT(Table0601, 38),
    TAVO32_SLOT(Table0602, 72),
    TAVO32_SLOT(Table0603, 106),
    TAVO32_SLOT(Table0604, 140),
    TAVO32_SLOT(Table0605, 174),
    TAVO32_SLOT(Table0606, 208),
};

// One lead byte plus 255 bytes of text make 256, so the tail words start on that offset and fill
// the remaining 16 bytes of the 272-byte block.
constexpr FieldSlot kDescription[] = {
    TAVO32_SLOT(DescriptionLead, 0),
    TAVO32_TEXT_SLOT(Description, 1, 255),
    TAVO32_SLOT(Fs5TailWords, 256),
};

}  // namespace

// The spans view constexpr arrays with static storage, so callers may keep them for the life of
// the program and own nothing.
std::span<const FieldSlot> MainBlockHead() { return kMainHead; }
std::span<const FieldSlot> MainBlockRest() { return kMainRest; }
std::span<const FieldSlot> PrimaryBlock() { return kPrimary; }
std::span<const FieldSlot> PrimaryBlockTail50() { return kPrimaryTail50; }
std::span<const FieldSlot> SecondaryBlock() { return kSecondary; }
std::span<const FieldSlot> TemplateBlock() { return kTemplate; }
std::span<const FieldSlot> TemplateBlockTail50() { return kTemplateTail50; }
std::span<const FieldSlot> TemplateBlockTail49() { return kTemplateTail49; }
std::span<const FieldSlot> RecipBlock() { return kRecip; }
std::span<const FieldSlot> TurbineBlock() { return kTurbine; }
std::span<const FieldSlot> DescriptionBlock() { return kDescription; }

}  // namespace tavo32::fs5
