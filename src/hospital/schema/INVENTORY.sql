-- INVENTORY: stock, the item master, socialized prices and the stock card.

-- Inventory switches; IDKey '89' non-zero switches the inventory on.
CREATE TABLE INVENTORY..tbInvSwitch (
    IDKey            TEXT NOCASE NOT NULL PRIMARY KEY,
    KeyValue         INTEGER
);


-- Stock on hand by item and location.
CREATE TABLE INVENTORY..tbinvent (
    ItemID           TEXT NOCASE NOT NULL,
    LocationID       TEXT NOCASE NOT NULL,
    OnHand           REAL,
    Unrestricted     TEXT NOCASE,
    PRIMARY KEY (ItemID, LocationID)
);


-- Item master; carries no stock or supplier columns, so joins with tbinvent stay unambiguous.
CREATE TABLE INVENTORY..tbInvMaster (
    ItemID           TEXT NOCASE NOT NULL PRIMARY KEY,
    ItemName         TEXT NOCASE
);


CREATE TABLE INVENTORY..tbInvSocialize (
    LocationID       TEXT NOCASE NOT NULL,
    ItemID           TEXT NOCASE NOT NULL,
    RoomClassID      TEXT NOCASE NOT NULL,
    SellingPriceIn   MONEY,
    SellingPriceOut  MONEY,
    PRIMARY KEY (LocationID, ItemID, RoomClassID)
);


CREATE TABLE INVENTORY..tbInvLocation (
    LocationID       TEXT NOCASE NOT NULL PRIMARY KEY,
    InventoryType    TEXT NOCASE
);


-- Stock-card lines.
CREATE TABLE INVENTORY..tbInvStockCard (
    StockCardID      INTEGER PRIMARY KEY AUTOINCREMENT,
    RefNum           TEXT NOCASE,
    ItemID           TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    LocationID       TEXT NOCASE,
    Quantity         REAL,
    Amount           MONEY,
    TransDate        DATETIME
);

CREATE INDEX INVENTORY..ixStockCardRef ON INVENTORY..tbInvStockCard (RefNum, ItemID);
