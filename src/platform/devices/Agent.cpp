/*
 * Keeps the loaded agent characters in a map keyed by lower-case identifier and wires each
 * character's clicks to the owning Agent's events. All characters share the Agent's speech output.
 */
#include "Agent.h"

#include <platform/runtime/Error.h>

namespace platform::devices {

void AgentCharacters::Load(const QString& characterId, const QString& path)
{
    auto character = std::make_unique<AgentCharacter>(characterId, loadCharacterFile(path));
    character->setSpeech(m_agent.speech());
    Agent& agent = m_agent;
    // The handlers pass the identifier as given to Load, not the lower-case key.
    character->onClick = [&agent, characterId](int button, int shift, int x, int y) {
        agent.Click(characterId, button, shift, x, y);
    };
    character->onDblClick = [&agent, characterId](int button, int shift, int x, int y) {
        agent.DblClick(characterId, button, shift, x, y);
    };
    // Assigning over an existing key destroys the character loaded before.
    m_characters[characterId.toLower()] = std::move(character);
}

void AgentCharacters::Unload(const QString& characterId)
{
    m_characters.erase(characterId.toLower());
}

bool AgentCharacters::contains(const QString& characterId) const
{
    return m_characters.count(characterId.toLower()) > 0;
}

AgentCharacter& AgentCharacters::Character(const QString& characterId) const
{
    const auto it = m_characters.find(characterId.toLower());
    if (it == m_characters.end())
        throw platform::Error(platform::errnum::SubscriptOutOfRange,
                              QStringLiteral("No character is loaded as %1.").arg(characterId));
    return *it->second;
}

Agent::Agent() : m_speech(std::make_unique<EspeakSpeech>()), m_characters(*this) {}

void Agent::setSpeech(std::unique_ptr<SpeechOutput> speech)
{
    // The characters switch to the new output before the move destroys the old one.
    for (auto& [id, character] : m_characters.m_characters)
        character->setSpeech(speech.get());
    m_speech = std::move(speech);
}

Agent::~Agent() = default;

} // namespace platform::devices
