#pragma once

#include "AgentCharacter.h"

#include <platform/ui/Event.h>

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

namespace platform::devices {

class Agent;

// The characters an Agent holds, by the identifier each was loaded under (case ignored).
class AgentCharacters {
public:
    // Loads the character file at path under the identifier (replacing one loaded before).
    // Throws platform::Error when the file is missing or is not a character file.
    void Load(const QString& characterId, const QString& path);
    void Unload(const QString& characterId);
    bool contains(const QString& characterId) const;
    int Count() const { return int(m_characters.size()); }
    // The character; throws platform::Error (errnum::SubscriptOutOfRange) when none is loaded
    // under the identifier.
    AgentCharacter& Character(const QString& characterId) const;
    AgentCharacter& operator()(const QString& characterId) const { return Character(characterId); }

private:
    friend class Agent;
    explicit AgentCharacters(Agent& agent) : m_agent(agent) {}

    Agent& m_agent;
    std::map<QString, std::unique_ptr<AgentCharacter>> m_characters; // by lower-case id
};

// The notice-character control of a window: it holds the characters and raises their mouse
// events with the identifier of the character clicked. Its characters say their texts aloud
// through one speech output (espeak-ng unless set otherwise), one after another.
//
//     Agent1.Characters().Load("Bonzi", folder + "/Bonzi.acs");
//     AgentCharacter& bonzi = Agent1.Characters()("Bonzi");
//     bonzi.MoveTo(640, 125); bonzi.Show(); bonzi.Speak("You have a pending request!");
//     Agent1.DblClick = [this](const QString& id, int, int, int, int) { ... };
class Agent {
public:
    Agent();
    ~Agent();
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    AgentCharacters& Characters() { return m_characters; }

    // The speech output of every character, loaded or still to be loaded; none: balloons alone.
    SpeechOutput* speech() const { return m_speech.get(); }
    void setSpeech(std::unique_ptr<SpeechOutput> speech);

    // Character identifier (as loaded), button, shift, screen x, screen y.
    platform::ui::Event<const QString&, int, int, int, int> Click;
    platform::ui::Event<const QString&, int, int, int, int> DblClick;

private:
    std::unique_ptr<SpeechOutput> m_speech; // before the characters: they speak through it
    AgentCharacters m_characters;
};

} // namespace platform::devices
