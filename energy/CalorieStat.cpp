/*
 * Reads and writes a day's calorie record as XML and derives its energy figures. The RMR comes
 * from the user, a weight and a projected body fat; exercise energy comes from the SECE entries
 * above resting MET; TDEE combines TEF, the RMR scaled by the activity factor AC, and exercise;
 * the balance is E minus that TDEE. A weight of -1 means none, and the figures then come out as -1
 * (or 0 for the balance). AC is filled lazily from const methods, both when the record is written
 * and when TDEE is asked for, and TDEEFor saves the parent after filling it.
 */
#include "energy/CalorieStat.h"

#include "energy/EnergyFormulas.h"
#include "energy/EnergyQueries.h"
#include "energy/EnergyRecords.h"
#include "shell/UsersData.h"
#include "storage/XMLData.h"

#include <QStringList>
#include <cmath>

namespace {

// Six zeros as NutrientsText writes them; CopyToXML compares against it to leave out the "O"
// attribute.
const QString kAllZeroNutrients = QStringLiteral("0:0:0:0:0:0");

// Exercise adds what an activity burns above 1.2 MET, the level the activity factor covers.
// METs are singles: an activity stored at 1.2 MET must add nothing.
constexpr double kRestingMET = 1.2;
// A float, so the comparison happens in float precision; the double 1.2 would sit below a stored
// 1.2f.
constexpr float kFirstExerciseMET = 1.2f;
constexpr double kMinutesPerDay = 1440;

QString NutrientsText(const std::array<double, 6>& values)
{
    QStringList pieces;
    for (double v : values)
        pieces << QString::number(v == 0 ? 0.0 : v, 'g', 15); // no "-0"
    return pieces.join(u':');
}

void ReadNutrients(const QString& text, std::array<double, 6>& values)
{
    const QStringList pieces = text.split(u':');
    // All six values are always set; extra pieces are ignored.
    for (std::size_t i = 0; i < values.size(); ++i) {
        double v = 0;
        // A missing or unreadable piece reads 0: these totals are only carried along.
        if (qsizetype(i) < pieces.size() && !XMLNumbers::ReadFloat(pieces[qsizetype(i)], v))
            v = 0;
        values[i] = v;
    }
}

} // namespace

void TCalStat::CopyFromXML(const XMLNode& X)
{
    P = X.GetAttrF(u"P");
    F = X.GetAttrF(u"F");
    C = X.GetAttrF(u"C");
    A = X.GetAttrF(u"A");
    AC = float(X.GetAttrF(u"AC"));
    PW = X.GetAttrF(u"PW");
    Fi = X.GetAttrF(u"Fi", 0);
    // An absent E falls back to MacroEnergy(), and CopyToXML writes E only when it differs from
    // that, so the pair round-trips.
    E = X.FindAttr(u"E") ? X.GetAttrF(u"E") : MacroEnergy();
    CalsPerKg = DefaultCalsPerKg;
    // An empty CKG keeps the default; a zero or negative one is also replaced by it.
    if (!X.GetAttrS(u"CKG").isEmpty()) {
        CalsPerKg = X.GetAttrI(u"CKG");
        if (CalsPerKg <= 0)
            CalsPerKg = DefaultCalsPerKg;
    }
    // Reset first, so a record without "O" reads all zeros rather than keeping earlier values.
    EN.fill(0);
    if (const XMLAttr* nutrients = X.FindAttr(u"O"))
        ReadNutrients(nutrients->Value, EN);
    // Cleared so that reading into a used object does not append to old entries.
    SECE.clear();
    for (const auto& child : X.Children) {
        TSECERec entry;
        entry.secTime = child->GetAttrF(u"Time");
        entry.secName = child->GetAttrS(u"Name");
        entry.secMET = float(child->GetAttrF(u"MET"));
        entry.secDUR = child->GetAttrI(u"Dur");
        entry.secType = child->GetAttrI(u"Type");
        SECE.push_back(std::move(entry));
    }
}

std::unique_ptr<XMLNode> TCalStat::CopyToXML() const
{
    // Filling AC here means a record written inside the recalculation window stores its factor.
    FillActivityFactor();
    auto node = std::make_unique<XMLNode>(QStringLiteral("SCal"));
    if (E != MacroEnergy())
        node->AddAttrF(QStringLiteral("E"), E);
    node->AddAttrF(QStringLiteral("P"), P);
    node->AddAttrF(QStringLiteral("F"), F);
    node->AddAttrF(QStringLiteral("C"), C);
    node->AddAttrF(QStringLiteral("A"), A);
    node->AddAttrF(QStringLiteral("Fi"), Fi);
    node->AddAttrF(QStringLiteral("AC"), AC);
    node->AddAttrF(QStringLiteral("PW"), PW);
    node->AddAttrI(QStringLiteral("CKG"), CalsPerKg);
    const QString nutrients = NutrientsText(EN);
    if (nutrients != kAllZeroNutrients)
        node->AddAttr(QStringLiteral("O"), nutrients);
    for (const TSECERec& entry : SECE) {
        XMLNode* child = node->AddNode(QStringLiteral("SECE"));
        child->AddAttrF(QStringLiteral("Time"), entry.secTime);
        child->AddAttr(QStringLiteral("Name"), entry.secName);
        child->AddAttrF(QStringLiteral("MET"), entry.secMET);
        child->AddAttrI(QStringLiteral("Dur"), entry.secDUR);
        child->AddAttrI(QStringLiteral("Type"), entry.secType);
    }
    return node;
}

// The integer part of the parent's IDDate; 0 without a parent.
double TCalStat::Day() const { return Parent ? std::trunc(Parent->IDDate) : 0; }

double TCalStat::RMRFor(const TUser& user, double pw) const
{
    if (pw == -1)
        return -1;
    // Without a parent there is no day to project from, so body fat goes to ComputeRMR as unknown
    // (-1).
    const double bodyFat = Parent ? ProjectedBodyFatFor(Day(), pw) : -1;
    return ComputeRMR(AgeAtDay(user.UBirthDate, Day()), user.USex, pw, user.UHeight, float(bodyFat));
}

double TCalStat::RMRFor(double pw) const { return pw == -1 ? -1 : RMRFor(EnergyUser(), pw); }

double TCalStat::ExerciseRMRFor(const TUser* user, double pw) const
{
    // With no weight, exercise still uses RMRWithoutWeight instead of the -1 the RMR would give.
    if (pw == -1)
        return RMRWithoutWeight;
    return user ? RMRFor(*user, pw) : RMRFor(pw);
}

double TCalStat::GetExerciseRMR() const { return ExerciseRMRFor(nullptr, PW); }
double TCalStat::GetExerciseRMR(const TUser& user) const { return ExerciseRMRFor(&user, PW); }

double TCalStat::SECEFor(double pw) const
{
    // With an RMR of 1440 kcal, one kcal a minute, a 30-minute entry at 6 MET adds (6 − 1.2) × 30
    // = 144.
    const double perMinute = ExerciseRMRFor(nullptr, pw) / kMinutesPerDay;
    double sum = 0;
    for (const TSECERec& entry : SECE) {
        if (entry.secMET > kFirstExerciseMET)
            sum += (entry.secMET - kRestingMET) * entry.secDUR * perMinute;
    }
    return sum;
}

double TCalStat::GetPAL() const
{
    // No weight or an unfilled factor gives -1; a factor below 1 gives 0.
    if (PW == -1 || AC == 0)
        return -1;
    if (AC < 1)
        return 0;
    // An RMR of 1600 with AC 1.4 gives 640.
    return GetRMR() * (AC - 1);
}

bool TCalStat::FillActivityFactor() const
{
    // Fills only an unset factor of a record with a parent whose day lies in the recalculation
    // window.
    if (AC != 0 || !Parent || !InRecalcWindow(Day()))
        return false;
    AC = LatestActivityFactor();
    // A latest factor below 1 falls back to the user's base factor.
    if (AC < 1)
        AC = UserBaseActivityFactor();
    return true;
}

double TCalStat::TDEEFor(double pw)
{
    if (pw == -1)
        return -1;
    if (AC == 0) {
        if (!FillActivityFactor())
            return -1;
        // Parent is non-null here, since FillActivityFactor returns false without one; the save
        // stores the filled factor.
        Parent->Save();
    }
    const double rmr = RMRFor(pw);
    double exercise = 0;
    for (const TSECERec& entry : SECE) {
        if (entry.secMET > kFirstExerciseMET)
            exercise += (entry.secMET - kRestingMET) * entry.secDUR * rmr / kMinutesPerDay;
    }
    return GetTEF() + rmr * AC + exercise;
}

double TCalStat::GetTDEE() { return TDEEFor(PW); }
double TCalStat::GetTDEEPW(double SimPW) { return TDEEFor(SimPW); }

double TCalStat::GetCalBalance() { return GetCalBalancePW(PW); }

double TCalStat::GetCalBalancePW(double SimPW)
{
    // A day with no energy eaten has a balance of 0, and its TDEE is not computed, so no factor is
    // filled or saved.
    if (E == 0)
        return 0;
    const double tdee = TDEEFor(SimPW);
    // An unavailable TDEE gives 0, not -1; E 2500 against a TDEE of 2700 gives −200.
    return tdee == -1 ? 0 : E - tdee;
}
