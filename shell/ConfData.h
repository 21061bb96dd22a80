#pragma once

#include "Configurator.h"

#include <QString>
#include <memory>

// How the energy model learns: Standard recalibrates at every weigh-in that closes six reported
// days; Steady waits for three weeks of reports and learns from the smoothed weight. The ordinal
// is what CI.DAT stores.
enum TEnergyLearning { elStandard = 0, elSteady = 1 };

// The settings file of every user, in the user folder.
inline const QString kConfigFileName = QStringLiteral("CI.DAT");

// A logged-in user's copy of the five settings, and the user's energy model choice. While it lives it follows every change of
// AppConfigurator, and SaveToXML writes the copy into the user's folder.
class TConfigData {
public:
    // Reads userFolder/fileName and applies it to AppConfigurator. Throws EXMLIOError when
    // the file cannot be read and EInvalidXMLFile when it is damaged or holds a value out of
    // range; AppConfigurator is then unchanged.
    TConfigData(const QString& userFolder, const QString& fileName);
    // A copy of the current settings, for a new user.
    explicit TConfigData(const QString& userFolder);
    ~TConfigData();
    TConfigData(const TConfigData&) = delete;
    TConfigData& operator=(const TConfigData&) = delete;

    // Writes userFolder/fileName; throws EXMLIOError when that fails.
    void SaveToXML(const QString& fileName) const;
    // Copies the current settings into the fields.
    void OnConfigChange();

    const QString& UserFolder() const { return m_userFolder; }

    TMetricSystem MetricSystem = msUS_Imperial;
    TTimeFormat TimeFormat = hr12;
    QChar FloatChar = u'.';
    TWeekDays FirstDOW = Monday;
    TEnergySystem EnergySystem = eCalories;
    // Not a display setting: AppConfigurator does not hold it.
    TEnergyLearning Learning = elStandard;

private:
    void Startup();
    QString FilePath(const QString& fileName) const;

    QString m_userFolder;
};

// The energy model choice stored in userFolder/CI.DAT, without applying anything: Standard
// when there is no such file. Throws as reading the file for a login does.
TEnergyLearning StoredEnergyLearning(const QString& userFolder);

// The logged-in user's settings copy; null while nobody is logged in.
TConfigData* AppConfigData();
// Replaces it (the previous copy stops following the settings); null at log off.
void SetAppConfigData(std::unique_ptr<TConfigData> data);
