#include "StockCardComponent.h"

#include "ConnectionCheck.h"

namespace components {

QString StockCardComponent::classId()
{
    return QStringLiteral("RisSupply.StockCard");
}

QString StockCardComponent::libraryName()
{
    return QStringLiteral("ris-stock-card-component");
}

bool StockCardComponent::InitConnect(db::Connection& connection)
{
    static const QStringList tables = {
        QStringLiteral("INVENTORY..tbInvMaster"), QStringLiteral("INVENTORY..tbinvent"),
        QStringLiteral("INVENTORY..tbInvSocialize"), QStringLiteral("INVENTORY..tbInvStockCard")};
    m_connection = canReadTables(connection, tables) ? &connection : nullptr;
    return m_connection != nullptr;
}

} // namespace components
