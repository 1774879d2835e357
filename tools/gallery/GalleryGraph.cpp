// The gallery's graphs: the functions a graph draws come from code, so the page
// "Charts and plots" streams these subclasses, which install theirs when they are
// made. They register with the application's factory from static initialisers.
#include "Include/Core/Control/GUIGraph.h"
#include "app/CustomExtensionFactory.h"

#include <cmath>

namespace
{
// Class IDs of the application's range, as the page's dialog names them.
const ControlClassID_t ceWaveGraphID = static_cast<ControlClassID_t>(6601);
const ControlClassID_t ceLogGraphID = static_cast<ControlClassID_t>(6602);

class Sine : public CGUIGraphFunction
{
public:
    float Calculate(const float& fX) override { return std::sin(fX); }
};

class Parabola : public CGUIGraphFunction
{
public:
    float Calculate(const float& fX) override { return 0.25f * fX * fX - 2.0f; }
};

// Straight on a logarithmic x axis of base 10.
class DecimalLogarithm : public CGUIGraphFunction
{
public:
    float Calculate(const float& fX) override { return std::log10(fX); }
};

class SquareRoot : public CGUIGraphFunction
{
public:
    float Calculate(const float& fX) override { return std::sqrt(fX); }
};

// A sine and a parabola.
class WaveGraph : public CGUIGraph
{
public:
    WaveGraph()
    {
        SetFunction(0, &m_kSine);
        SetFunction(1, &m_kParabola);
    }
    static CGUIObject* Create() { return new WaveGraph; }

private:
    Sine m_kSine;
    Parabola m_kParabola;
};

// Functions of a logarithmic x axis.
class LogGraph : public CGUIGraph
{
public:
    LogGraph()
    {
        SetFunction(0, &m_kLogarithm);
        SetFunction(1, &m_kRoot);
    }
    static CGUIObject* Create() { return new LogGraph; }

private:
    DecimalLogarithm m_kLogarithm;
    SquareRoot m_kRoot;
};

[[maybe_unused]] const bool cbRegistered =
    CustomExtensionFactory::GetInstance()->RegisterControl(
        CGUIFactory::ControlDescriptor(ceWaveGraphID, "WaveGraph", &WaveGraph::Create)) &&
    CustomExtensionFactory::GetInstance()->RegisterControl(
        CGUIFactory::ControlDescriptor(ceLogGraphID, "LogGraph", &LogGraph::Create));
}  // namespace
