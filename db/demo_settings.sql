/* Demo settings row; its key comes from the table's own generator. */

INSERT INTO T_AYAR (STOK_GRUPLAMA, MOBIL_H, YAZICI_1, YAZICI_2)
  VALUES ('EVET', 1, 'adisyon', 'mutfak');

COMMIT;
