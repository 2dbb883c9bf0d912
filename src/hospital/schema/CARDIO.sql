-- CARDIO: holds no tables of this system.


