-- LABORATORY: holds no tables of this system; its functions and procedures are registered by the
-- hospital stand-ins.


