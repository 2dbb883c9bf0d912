/*
 * Connects the supply pick list: InitConnection keeps the connection only when the item master and
 * stock tables can be read. Otherwise it keeps nullptr and answers false.
 */
#include "SupplyListComponent.h"

#include "ConnectionCheck.h"

namespace components {

QString SupplyListComponent::classId()
{
    return QStringLiteral("RisSupply.SupplyList");
}

QString SupplyListComponent::libraryName()
{
    return QStringLiteral("ris-supply-list-component");
}

bool SupplyListComponent::InitConnection(db::Connection& connection)
{
    static const QStringList tables = {QStringLiteral("INVENTORY..tbInvMaster"),
                                       QStringLiteral("INVENTORY..tbinvent")};
    // A refused check also drops any connection held from an earlier call.
    m_connection = canReadTables(connection, tables) ? &connection : nullptr;
    return m_connection != nullptr;
}

} // namespace components
