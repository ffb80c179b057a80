// The steps every calibration write-back takes on the host's method file:
// open the method the run's chromatograms name, find components by their
// exact name, replace their points, stamp each new point with its
// chromatogram, today's date and the time, write the whole file back in
// place and close it. The object closes the method whatever happens.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/hostfiles/method_file.h"
#include "core/program/program.h"
#include "korvel/calc_input.h"

namespace korvel::core {

// The texts of one operation's failures (UTF-8), each followed by the
// method's name.
struct WriteBackTexts {
    const char* notFound;
    const char* openError;
    const char* writeError;
};

// The texts of the write-backs whose failures name nothing but the method.
inline constexpr WriteBackTexts kPlainWriteBackTexts{"Не найден метод - ", "Ошибка открытия метода - ",
                                                     "Ошибка записи метода - "};

class MethodWriteBack {
public:
    MethodWriteBack(const Program& program, MethodFile& method, const WriteBackTexts& texts);
    ~MethodWriteBack();
    MethodWriteBack(const MethodWriteBack&) = delete;
    MethodWriteBack& operator=(const MethodWriteBack&) = delete;

    // Opens the method `methodName` (code page 1251, as the run's record
    // holds it) of the program's instrument; the error text (code page 1251)
    // when it is missing, does not read, or has a component whose value slot
    // is not 0..9.
    std::optional<std::string> Open(std::string_view methodName);

    int ComponentCount() const;
    // The component named exactly `name`; -1 when the method has none.
    int FindComponent(std::string_view name);
    // Value slot H of component i.
    int Slot(int component);
    // Component i's calibration block (valid until the next edit).
    METHOD_COMP_COUNT& Calibration(int component);
    // Component i's entry (valid until the next edit).
    METHOD_COMP& Component(int component);
    // Point j of component i (valid until the next edit).
    METHOD_POINT& Point(int component, int j);
    // The header (valid until the next edit).
    METHOD_HEADER& Header();
    // Whether the header reaches past the field at `offset` of `size` bytes
    // (an older host writes a shorter header, followed by the components).
    bool HeaderHolds(std::size_t offset, std::size_t size);

    // Removes all points of component i.
    void RemovePoints(int component);
    // Appends a zeroed point to component i, counts it, and fills in 1.0 at
    // 168, the name of `chromPath` without folder and extension, today's
    // date and the time; the point stays valid until the next edit.
    METHOD_POINT& AppendPoint(int component, std::string_view chromPath);

    // Component i's calibration in its slot: model (CalibKind), intercept
    // and slope; marks the slot calibrated and the block written back.
    void SetCalibration(int component, int model, double intercept, double slope);

    // Writes the whole method back and closes it; the error text when the
    // write fails.
    std::optional<std::string> Finish();

private:
    std::string Error(const char* prefixUtf8) const;

    const Program& program_;
    MethodFile& method_;
    WriteBackTexts texts_;
    std::string methodName_;
    std::string dateText_;
    std::string timeText_;
};

// Whether every value is a finite number.
bool AllFinite(std::initializer_list<double> values);

// The error box naming the components (code page 1251) that kept their old
// calibration because a value to be written was not a finite number; no box
// when there are none.
void ReportComponentsNotWritten(const Program& program, const std::vector<std::string>& names);

}  // namespace korvel::core
