#pragma once
// The common body of the rolling counters: a value that moves from m_currentValue to
// m_nextValue over m_During seconds of game time at a steady speed, written to its widget
// every frame, and always ending on the target it was started with.
#include "engine/scene/Reflect.h"
#include "engine/time/Routine.h"

namespace game {

class RollingValue : public engine::Component {
public:
    float m_During = 1;
    float m_currentValue = 0;
    float m_nextValue = 0;

    float DurinTime() const { return m_During; }
    static float GetMovedValue(float start, float end, float distance);
    static float Abs(float v) { return v < 0 ? -v : v; }

protected:
    // Starts a roll only while the widget is visible; a roll already running keeps going.
    void RollTo(int current, int next);
    // Shows one value on the widget (when it is still there).
    virtual void Write(float value) = 0;

    // The fields every counter reads from content, after its widget.
    template <class T>
    static void ReflectRoll(engine::Fields<T>& f) {
        f("m_During", &T::m_During);
        f("m_currentValue", &T::m_currentValue);
        f("m_nextValue", &T::m_nextValue);
    }

private:
    engine::Routine Roll();
};

}  // namespace game
