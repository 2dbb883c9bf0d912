#include "UserComponent.h"

namespace components {

void UserConnection::Open()
{
    db::Connection::Open(db::ConnectionInfo::memory());
}

UserComponent::UserComponent() = default;
UserComponent::~UserComponent() = default;

QString UserComponent::libraryName()
{
    return QStringLiteral("ris-user-component");
}

void UserComponent::ShowMain() {}

bool UserComponent::CheckUserSettings()
{
    return false;
}

bool UserComponent::HAVE_RIGHTS(const QString&)
{
    return false;
}

}  // namespace components
