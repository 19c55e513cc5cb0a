/* Settings database: the installation's settings table, shared with the
   other programs of the point of sale. Run by isql-fb after a CREATE
   DATABASE line (db/create-databases). */

SET AUTODDL ON;

CREATE TABLE T_AYAR (
  AYAR_ID                INTEGER NOT NULL,
  STOK_GRUPLAMA          VARCHAR(20),
  NUMARATOR_AC           VARCHAR(20),
  MIKTAR_STRING          VARCHAR(20),
  TAHSILAT_KASA_SOR      VARCHAR(20),
  TAHSILAT_BANKA_SOR     VARCHAR(20),
  ADISYON_KAPANIS_TARIH  VARCHAR(20),
  ISKONTO_TURU           VARCHAR(20),
  STOK_ARAMA_OPSIYON     VARCHAR(20),
  YAZICI_1               VARCHAR(75),
  YAZICI_2               VARCHAR(75),
  KASA_EXTRE_OPSIYON     VARCHAR(20),
  KASA_H                 SMALLINT,
  BANKA_H                SMALLINT,
  BANKA_EXTRE_OPSIYON    VARCHAR(20),
  CARI_H                 SMALLINT,
  CARI_EXTRE_OPSIYON     VARCHAR(20),
  STOK_CASE              VARCHAR(20),
  CARI_CASE              VARCHAR(20),
  GRUBU_CASE             VARCHAR(20),
  GUNSONU_RAPOR_OP1      VARCHAR(20),
  GUNSONU_RAPOR_OP2      VARCHAR(20),
  TARIH_1                TIMESTAMP,
  TARIH_2                TIMESTAMP,
  SATISANALIZ_RAPOR_OP   VARCHAR(20),
  GELIRGIDER_RAPOR_OP    VARCHAR(20),
  ADISYON_H              SMALLINT,
  KULLANICI_ADI          VARCHAR(20),
  SIFRE                  VARCHAR(20),
  BENI_HATIRLA           VARCHAR(20),
  TCP_ID                 VARCHAR(20),
  TCP_ID_SURE            SMALLINT,
  YAZICI_3               VARCHAR(75),
  YAZICI_ID              VARCHAR(20),
  YAZICI_ID_OPSIYON      VARCHAR(20),
  YEDEK_1                VARCHAR(75),
  YEDEK_2                VARCHAR(75),
  YEDEK_OPSIYON          VARCHAR(20),
  YEDEK_SAYAC            INTEGER,
  PANEL_ACILIS_OPSIYON   VARCHAR(20),
  GARSON_OPSIYON         VARCHAR(20),
  LOG_OPSIYON            VARCHAR(20),
  MOBIL_H                SMALLINT,
  MOBIL_IP               VARCHAR(30),
  CONSTRAINT PK_T_AYAR PRIMARY KEY (AYAR_ID)
);

CREATE GENERATOR T_AYAR_AYAR_ID_GEN;

SET TERM ^ ;

/* The mobile service may add the settings row with nothing but MOBIL_H
   (an empty table), so the key cannot be left to the writer. */
CREATE TRIGGER T_AYAR_BI FOR T_AYAR
ACTIVE BEFORE INSERT POSITION 0
AS
BEGIN
  IF (NEW.AYAR_ID IS NULL) THEN NEW.AYAR_ID = GEN_ID(T_AYAR_AYAR_ID_GEN, 1);
END^

SET TERM ; ^

COMMIT;
