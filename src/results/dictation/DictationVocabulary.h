#pragma once

#include <platform/devices/SpeechRecognition.h>

namespace db {
class Connection;
}

namespace results::dictation {

// What dictation listens for in a department: the sentences of its interpretation templates
// (their word order) and the words of the spelling dictionary. Database errors go to the caller.
platform::devices::RecognitionVocabulary departmentVocabulary(db::Connection& conn,
                                                              const QString& revenueId);

} // namespace results::dictation
