/*
 * Shows a day's running energy balance, minute by minute, as a chart, together with its highest
 * and lowest points. The constructor opens the food log files, and LoadDay fills the meal grid and
 * the wake-up field for the date in the date field. Calculate checks each meal's digestion time
 * and the wake-up time, then passes the day to MinuteBalances and BalanceChart. A changed wake-up
 * time is written for the day it was typed on, either when the date changes or when the dialog
 * closes with OK. The files are closed once, either by done or by the destructor, and closing also
 * commits the statistics store.
 */
#include "FTNA.h"

#include "energy/RecoveryStat.h"
#include "nutrition/FoodLogs.h"
#include "shell/DateText.h"
#include "shell/UsersData.h"
#include "shell/ui/HelpForm.h"
#include "shell/ui/MyDate.h"
#include "shell/ui/MyGrid.h"
#include "shell/ui/Prompt.h"
#include "shell/ui/ScreenParts.h"
#include "shell/ui/TimeOfDay.h"
#include "shell/ui/chart/ChartView.h"
#include "storage/DayNumber.h"
#include "storage/Exceptions.h"
#include "storage/PData.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

// Public so that callers outside the dialog can match the warnings that Calculate shows.
const QString TFTNA::InvalidDigestion = QStringLiteral("Invalid Digestion Time!");
const QString TFTNA::LateWakeUp = QStringLiteral(
    "Wake up time is too late during the day to calculate properly daily energy balance fluctuations.");

namespace {

// The grid never shrinks below this many rows; rows after the meals stay blank and cannot be
// edited.
constexpr int kMinTableRows = 5;
// Used only to fill the hours spin box; each meal row then starts at this value times 60 minutes.
constexpr int kDefaultDigestionHours = 3;

// Gives the time as a fraction of a day; for example, 06:00 is 21,600,000 ms / 86,400,000 = 0.25.
double TimeFraction(const QTime& time) { return time.msecsSinceStartOfDay() / 86400000.0; }

} // namespace

TFTNA::TFTNA(const QDate& day, QWidget* parent)
    : QDialog(parent), m_date(new TMyDate(this)), m_wakeUp(new TTimeOfDay(this)), m_table(new TMyGrid(0, 2, this)),
      m_hours(new QSpinBox(this)), m_setAll(MakeButton(QStringLiteral("Set Digestion Time of All Meals to"), "setAllButton", this)),
      m_start(new QComboBox(this)), m_calculate(MakeButton(QStringLiteral("Calculate And Graph"), "calculateButton", this)),
      m_chart(new TChartView(this)), m_highest(new QLabel(this)), m_lowest(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Analyze Daily Energy Balance Fluctuations"));
    // A logged-in user is needed because the food log files are opened under that user's
    // directory.
    const TUser* user = CurrentUser();
    if (!user)
        throw EInternalError(QStringLiteral("The energy balance screen needs a logged-in user"));
    // Opening moves old logs to the archive, as the food log screen does.
    OpenFoodLogFiles(user->UDir);
    // This flag lets CloseFiles run only once, whether done or the destructor reaches it first.
    m_filesOpen = true;

    m_date->setObjectName(QStringLiteral("dateEdit"));
    m_date->SetDate(day);
    m_wakeUp->setObjectName(QStringLiteral("wakeUpEdit"));
    m_table->setObjectName(QStringLiteral("mealGrid"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Meal"), QStringLiteral("*DT(mins)")});
    m_table->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // Only the digestion column of a row that holds a meal can be edited.
    m_table->OnCanEditCell = [this] {
        return m_table->currentColumn() == 1 && m_table->currentRow() < int(m_meals.size());
    };
    m_hours->setObjectName(QStringLiteral("hoursSpin"));
    m_hours->setRange(0, 24);
    m_hours->setValue(kDefaultDigestionHours);
    m_start->setObjectName(QStringLiteral("startCombo"));
    // Calculate casts the index of these items to TStartBalance, so their order has to match that
    // enum.
    m_start->addItems({QStringLiteral("Previous day's balance / 2"), QStringLiteral("Previous day's balance"),
                       QStringLiteral("0 balance")});
    m_chart->setObjectName(QStringLiteral("balanceChart"));
    m_highest->setObjectName(QStringLiteral("highestLabel"));
    m_lowest->setObjectName(QStringLiteral("lowestLabel"));

    // The old day's wake-up time is stored first, while m_day still names the old day, because
    // LoadDay then replaces m_day.
    connect(m_date, &TMyDate::UserOnDateChange, this, [this] {
        StoreWakeUpTime();
        LoadDay();
    });
    // LoadDay sets the time under m_filling, so only the person's own edits count as a change.
    connect(m_wakeUp, &QTimeEdit::timeChanged, this, [this] {
        if (!m_filling)
            m_wakeUpChanged = true;
    });
    connect(m_setAll, &QPushButton::clicked, this, &TFTNA::SetAllDigestionTimes);
    connect(m_calculate, &QPushButton::clicked, this, &TFTNA::Calculate);

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Date"), m_date);
    top->addRow(QStringLiteral("Wake up time"), m_wakeUp);
    auto* allRow = new QHBoxLayout;
    allRow->addWidget(m_setAll);
    allRow->addWidget(m_hours);
    allRow->addWidget(new QLabel(QStringLiteral("hours"), this));
    allRow->addStretch();
    auto* startRow = new QFormLayout;
    startRow->addRow(QStringLiteral("Starting Midnight Balance?"), m_start);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(m_table, 1);
    left->addWidget(new QLabel(QStringLiteral("*DT = Digestion Time"), this));
    left->addLayout(allRow);
    left->addLayout(startRow);
    left->addWidget(m_calculate);
    auto* right = new QVBoxLayout;
    right->addWidget(m_chart, 1);
    right->addWidget(m_highest);
    right->addWidget(m_lowest);
    auto* body = new QHBoxLayout;
    body->addLayout(left, 2);
    body->addLayout(right, 5);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    QPushButton* help = buttons->addButton(QStringLiteral("Help"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("helpButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { ShowScreenHelp(this); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);
    resize(780, 560);

    LoadDay();
}

TFTNA::~TFTNA()
{
    // A destructor must not throw, so an EBrelvaneError raised while closing is dropped here.
    try {
        CloseFiles();
    } catch (const EBrelvaneError&) {
    }
}

double TFTNA::Day() const { return DayNumber::FromDate(m_date->Date()); }

void TFTNA::LoadDay()
{
    // m_day holds the day that was loaded; the date field may show another day until it has been
    // stored.
    m_day = Day();
    m_meals.clear();
    m_balances.clear();
    // Hiding these keeps the chart of a previous day from being shown next to another day's meals.
    m_chart->hide();
    m_highest->hide();
    m_lowest->hide();
    std::unique_ptr<TDaysMeals> log;
    try {
        log = LoadFoodLog(m_day);
    } catch (const EInvalidXMLFile& e) {
        // After this error the log is still null, so the "no food" warning below is shown as well.
        Prompt::Error(this, e.Message());
    }
    if (log)
        m_meals = MealRows(*log);
    if (!log) {
        Prompt::Warning(this, QStringLiteral("You have logged no food for ") + LongDateText(m_day) +
                                  QStringLiteral("! Please select another date"));
    }
    // For example, 2 meals give 5 rows, and rows 2 to 4 stay blank.
    m_table->setRowCount(std::max(kMinTableRows, int(m_meals.size())));
    for (int r = 0; r < m_table->rowCount(); ++r) {
        const bool meal = r < int(m_meals.size());
        auto* name = new QTableWidgetItem(meal ? m_meals[std::size_t(r)].Text : QString());
        name->setFlags(Qt::ItemIsEnabled);
        // Each meal starts at the spin box hours in minutes, for example 3 × 60 = "180"; a value
        // of 0 stays "0" here, and Calculate raises it to 1.
        auto* digestion = new QTableWidgetItem(meal ? QString::number(m_hours->value() * 60) : QString());
        digestion->setFlags(meal ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable : Qt::ItemIsEnabled);
        m_table->setItem(r, 0, name);
        m_table->setItem(r, 1, digestion);
    }
    // Without a food log these controls are disabled, so nothing can be calculated or edited for
    // that day.
    for (QWidget* w : std::initializer_list<QWidget*>{m_calculate, m_wakeUp, m_table, m_setAll, m_hours})
        w->setEnabled(log != nullptr);
    m_filling = true;
    // A stored value of -1 means the day has no wake-up time of its own, so the default is shown.
    const double stored = StoredWakeUpTime(m_day);
    m_wakeUp->setTime(DayNumber::ToTime(stored != -1 ? stored : TRecoveryStat::DefaultWakeUpTime));
    m_filling = false;
    m_wakeUpChanged = false;
}

void TFTNA::SetAllDigestionTimes()
{
    // Zero hours becomes 1 minute, and 2 hours becomes 120; only rows that hold meals are filled
    // in.
    const int minutes = m_hours->value() == 0 ? 1 : m_hours->value() * 60;
    for (int r = 0; r < int(m_meals.size()); ++r)
        m_table->item(r, 1)->setText(QString::number(minutes));
}

bool TFTNA::Calculate()
{
    TBalanceDay day;
    for (int r = 0; r < int(m_meals.size()); ++r) {
        bool ok = false;
        // The text must be a whole number of minutes from 0 to kMinutesPerDay; any other text
        // stops the calculation and selects the cell that was refused.
        const int minutes = m_table->item(r, 1)->text().trimmed().toInt(&ok);
        if (!ok || minutes < 0 || minutes > kMinutesPerDay) {
            Prompt::Warning(this, InvalidDigestion);
            m_table->setCurrentCell(r, 1);
            m_table->setFocus();
            return false;
        }
        // A time of 0 minutes is raised to 1.
        day.Meals.push_back({m_meals[std::size_t(r)].Time, std::max(minutes, 1), m_meals[std::size_t(r)].Energy});
    }
    // The start item's index picks how the balance at midnight is taken from the previous day.
    const TBalanceSources sources = ReadBalanceSources(m_day, TStartBalance(m_start->currentIndex()));
    // Without any energy estimate the burn rates would be negative: nothing to draw yet.
    if (sources.RMR <= 0) {
        Prompt::Warning(this, QStringLiteral("There is no energy estimate for ") + LongDateText(m_day) +
                                  QStringLiteral(" yet. Please, log your bodyweight first."));
        return false;
    }
    // For example, 06:30 gives a fraction of 0.2708, which is turned into a minute of the day.
    const int wakeUp = MinuteOfDay(TimeFraction(m_wakeUp->time()));
    if (wakeUp > kLatestWakeUpMinute) {
        Prompt::Warning(this, LateWakeUp);
        m_wakeUp->setFocus();
        return false;
    }
    day.RMR = sources.RMR;
    day.AC = sources.AC;
    day.WakeUp = wakeUp;
    day.StartBalance = sources.StartBalance;
    day.Activities = sources.Activities;
    m_balances = MinuteBalances(day);
    m_chart->SetData(BalanceChart(m_day, m_balances));
    m_chart->show();
    const TBalanceExtremes extremes = BalanceExtremes(m_balances);
    m_highest->setText(BalanceReportLine(QStringLiteral("Highest Energy Balance = "), m_balances, extremes.Highest));
    m_lowest->setText(BalanceReportLine(QStringLiteral("Lowest Energy Balance = "), m_balances, extremes.Lowest));
    m_highest->show();
    m_lowest->show();
    return true;
}

void TFTNA::StoreWakeUpTime()
{
    // Writes only when the person changed the time. The leading :: calls the free function and not
    // this member, which would otherwise call itself.
    if (!m_wakeUpChanged)
        return;
    ::StoreWakeUpTime(m_day, TimeFraction(m_wakeUp->time()));
    m_wakeUpChanged = false;
}

void TFTNA::CloseFiles()
{
    if (!m_filesOpen)
        return;
    // The flag is cleared before anything is tried, so a failure here is not retried from the
    // destructor.
    m_filesOpen = false;
    // Both steps are always tried; only the first failure's message is kept and raised afterwards.
    std::optional<QString> failure;
    try {
        CloseFoodLogFiles();
    } catch (const EBrelvaneError& e) {
        failure = e.Message();
    }
    try {
        if (IsStatStoreOpen())
            StatManager().CommitAll();
    } catch (const EBrelvaneError& e) {
        if (!failure)
            failure = e.Message();
    }
    if (failure)
        throw EXMLIOError(*failure);
}

void TFTNA::done(int result)
{
    // The wake-up time is kept only when the dialog is accepted; closing it any other way drops
    // the edit.
    if (result == QDialog::Accepted)
        StoreWakeUpTime();
    // A failure to close is shown, but the dialog still closes.
    try {
        CloseFiles();
    } catch (const EXMLIOError& e) {
        Prompt::Error(this, e.Message());
    }
    QDialog::done(result);
}
