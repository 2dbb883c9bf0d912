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
    SellingPriceIn   MONEY,
    SellingPriceOut  MONEY,
    PRIMARY KEY (ItemID, LocationID)
);


-- Item master; carries no stock or supplier columns, so joins with tbinvent stay unambiguous.
CREATE TABLE INVENTORY..tbInvMaster (
    ItemID           TEXT NOCASE NOT NULL PRIMARY KEY,
    ItemName         TEXT NOCASE,
    -- 1 for an item no longer in use.
    Inactive         INTEGER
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


-- Stock-card lines: one per posting of the stock-card component. A line takes Quantity out of
-- the stock of ItemID at LocationID; a reversal carries the negative quantity and amount and the
-- marker '*'. ArgumentCount is the form the posting came in (22 or 31 arguments).
CREATE TABLE INVENTORY..tbInvStockCard (
    StockCardID      INTEGER PRIMARY KEY AUTOINCREMENT,
    RefNum           TEXT NOCASE,
    ItemID           TEXT NOCASE,
    RevenueID        TEXT NOCASE,
    LocationID       TEXT NOCASE,
    Quantity         REAL,
    Amount           MONEY,
    TransDate        DATETIME,
    HospNum          TEXT NOCASE,
    IdNum            TEXT NOCASE,
    UserID           TEXT NOCASE,
    TransType        TEXT NOCASE,
    Remarks          TEXT NOCASE,
    RoomID           TEXT NOCASE,
    InventoryCode    TEXT NOCASE,
    Marker           TEXT NOCASE,
    LineType         TEXT NOCASE,
    LineValue        TEXT NOCASE,
    ArgumentCount    INTEGER
);

CREATE INDEX INVENTORY..ixStockCardRef ON INVENTORY..tbInvStockCard (RefNum, ItemID);
