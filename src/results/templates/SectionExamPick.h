#pragma once

#include <QString>

#include <optional>

namespace components {
class MasterFilePicker;
}

namespace results::templates {

struct PickedExam {
    QString code;
    QString name;
};

// The master-file picker of the program; throws platform::Error when the start-up made none.
components::MasterFilePicker& masterFilePicker();

// The picker mode of the current department's exams: its section's exam master (X-ray, CT,
// ultrasound, nuclear medicine), else the other-revenue items of the department, whose section
// the picker is then given.
long sectionExamMode(components::MasterFilePicker& picker);

// Looks the text up in the mode's master file (a pick list when it is not one code); the exam
// found or chosen, nullopt when none. Database failures throw platform::Error.
std::optional<PickedExam> pickExam(components::MasterFilePicker& picker, const QString& text,
                                   long mode);

} // namespace results::templates
