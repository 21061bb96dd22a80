/*
 * Keeps the registered day-panel factories in one list, built on first use, that registration
 * appends to and the main window reads in order.
 */
#include "DayPanels.h"

namespace {

std::vector<TDayPanelFactory>& Factories()
{
    static std::vector<TDayPanelFactory> factories;
    return factories;
}

} // namespace

void RegisterDayPanel(TDayPanelFactory factory) { Factories().push_back(std::move(factory)); }
const std::vector<TDayPanelFactory>& DayPanelFactories() { return Factories(); }
