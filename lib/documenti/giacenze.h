#pragma once
// Stock posting of one movement line: the article's (or vehicle model's)
// progressives as the movement reason's signs say, the quantities per
// deposit, colour and size in DEPOSITI, and a vehicle frame's figures.
// The same call with applica off undoes the line exactly.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

namespace vorn {

class Riga_progressivi;
class Table;
class Tabella;

struct Riga_magazzino
{
    double quantita = 0;
    double valore = 0; // at cost
    uint32_t record_articolo = 0;
    uint32_t record_telaio = 0;
    QDate data;            // of the movement; empty when undoing
    double costo_riga = 0; // a frame's COSTO
    bool depositi = false; // DEPOSITI = "S" in TAB_MAG
    int deposito_entrata = 0, deposito_uscita = 0;
    bool colore_attivo = false;
    int colore = 0;
    bool taglia_attiva = false;
    int taglia = 0;
    bool impegni = false;   // write IMPEGNATO and ORDINATO
    int impegno_telaio = 0; // below 1: the frame's IMPEGNATO moves too
    bool marca_contratto = false;
    Tabella *tabella_depositi = nullptr;
    Tabella *tabella_telai = nullptr; // MEZZITEL
    // More fields of the item's row written in the same commit (the row
    // open, current and read under its lock).
    std::function<void(Riga_progressivi &)> con_la_riga{};
};

// The stock signs of a movement reason (CAUSAMAG): "+" adds, "-" subtracts,
// any other text (blank included) leaves the figure; the flags are "S".
struct Segni_causale
{
    QString car_qta, sca_qta, giacenza, giacenzain, valorein, impegnato, ordinato, rotazione, car_valore, sca_valore,
        car_qta_co, sca_qtaper;
    bool data_car = false, data_sca = false, costo_med = false, costo_ult = false;
};
// A field the table lacks reads blank.
Segni_causale Segni_della_causale(const Table &causale);

// The sign's effect on a figure: +valore, -valore, 0 for any other text.
double Effetto_segno(const QString &segno, double valore);

// What one line does to an item's progressives. The quantity for the
// average cost moves only with a value; the rotation counts the line.
struct Effetto_riga
{
    double car_qu = 0, sca_qu = 0, giacenza = 0, giacenza_i = 0, valore_i = 0, impegnato = 0, ordinato = 0,
           rotazione = 0, car_va = 0, sca_va = 0, car_qc = 0, sca_ult_pe = 0;
};
// applica off gives the effect of undoing the line.
Effetto_riga Effetto_causale(const Segni_causale &segni, double quantita, double valore, bool applica = true);

// The deposits a line moves, as its GIACENZA sign says: "+" loads the
// incoming deposit, "-" unloads the outgoing one, blank with both deposits
// is a transfer (incoming loaded, outgoing unloaded). A deposit outside
// 1..32 is none; 0 means that side moves nothing.
struct Depositi_riga
{
    int carico = 0, scarico = 0;
    bool trasferimento = false;
};
Depositi_riga Depositi_mossi(const QString &giacenza, int deposito_entrata, int deposito_uscita);

// The same rules as SQL text over a causal joined under an alias, so that a
// statement and a posting agree by construction. A line whose causal is
// missing must be left out by the statement (its figures are not defined).
// Segno_sql: 1, -1 or 0 for the sign field ("S.GIACENZA").
QString Segno_sql(const QString &campo);
// Effetto_causale as one expression per figure, over the causal's alias and
// the quantity and value expressions of the line.
struct Effetto_riga_sql
{
    QString car_qu, sca_qu, giacenza, giacenza_i, valore_i, impegnato, ordinato, rotazione, car_va, sca_va, car_qc,
        sca_ult_pe;
};
Effetto_riga_sql Effetto_causale_sql(const QString &causale, const QString &quantita, const QString &valore);
// Depositi_mossi as the signed quantity the line moves in one deposit
// (1..32), over the causal's alias and the line's deposit expressions.
QString Quantita_deposito_sql(const QString &causale, int deposito, const QString &entrata, const QString &uscita,
                              const QString &quantita);

// What one line does to an item row and its DEPOSITI row, field by field:
// the posting writes these moves and a rebuild that adds the lines up in
// memory applies the same ones, so both agree by construction. A figure
// moves only when its sign is not blank (and the row has the field).
struct Mosse_riga
{
    struct Numero
    {
        const char *campo;
        double delta;
        int decimali; // -1: as the field stores it
    };
    struct Deposito
    {
        char quale; // 'Q' QTA, 'C' COLORE, 'T' TAGLIA
        int numero; // 1..32
        double delta;
    };
    Numero numeri[12]{};
    int n_numeri = 0;
    Deposito depositi[4]{};
    int n_depositi = 0;
    bool data_car = false, data_sca = false; // the line's date becomes DATA_U_CAR / DATA_U_SCA
    bool costo_medio = false;                // the average cost is worked out again after the moves
};
// The same for a vehicle frame (MEZZITEL): COSTO takes the line's cost,
// DEPOSITO the entering deposit.
struct Mosse_telaio
{
    Mosse_riga::Numero numeri[8]{};
    int n_numeri = 0;
    bool costo = false, data_car = false, data_sca = false, deposito = false;
};
Mosse_telaio Mosse_del_telaio(bool applica, const Segni_causale &segni, const Riga_magazzino &riga);
// tipo: "A" articles (SCA_ULT_PE, colours and sizes), "M" vehicle models.
Mosse_riga Mosse_progressivi(bool applica, const Segni_causale &segni, const QString &tipo, const Riga_magazzino &riga);
// The field of the average cost of an item table of kind tipo.
const char *Campo_costo_medio(const QString &tipo);
// (car_va + valore_i) / (car_qc + giacenza_i), 0 when either sum is 0.
double Costo_medio_da_somme(double car_va, double valore_i, double car_qc, double giacenza_i);

// causale: CAUSAMAG on the line's reason. False only when a record lock was
// given up (the open posting bracket must then be undone).
bool Aggiorna_progressivi(bool applica, const Table &causale, Tabella &articoli, const Riga_magazzino &riga);

// Average cost of an item row: (PRO_CAR_VA + VALORE_I) / (PRO_CAR_QC +
// GIACENZA_I), 0 when either is 0.
double Costo_medio_progressivi(const Table &articolo);

// QTA<deposito> of the item's DEPOSITI row; 0 for a kind other than A or M,
// an empty code, a deposit outside 1..32 or a missing row.
double Quantita_deposito(const QString &tipo, const QString &codice, int deposito, Tabella &depositi, bool rileggi);
void Quantita_depositi(const QString &tipo, const QString &codice, Tabella &depositi, double quantita[32],
                       bool rileggi);

} // namespace vorn
