#pragma once
// Vehicle models (MEZZI) and frames (MEZZITEL) as documents look them up:
// the models list and the silent model search, and the list of the frames
// of a model that fit a movement.

#include <QString>
#include <QStringList>

namespace vorn {

class Tabella;

// What the models list receives besides the caller's MEZZI table.
struct Parametri_lista_mezzi
{
    Tabella *fornitori = nullptr; // for the "Fornitore" column; null: the list opens its own
    bool senza_controlli = false; // blocked and deactivated models accepted
};

// Models list. The table is refreshed, set to the order (1 code, 2
// description) and sought: the text as given, padded to the key (20, 90 in
// order 2), is a direct hit; without one, or with sempre_lista, the list
// opens where a soft seek of the trimmed text lands (the first record past
// every key). Unless senza_controlli, a blocked ("BL") or deactivated model
// is refused with its message. Result: the record chosen with the table on
// it; 0 after Esc or a refusal (the table where the list or the refusal
// left it).
int Apri_lista_mezzi(Tabella &mezzi, Tabella *fornitori, const QString &testo, int ordine, bool sempre_lista,
                     bool senza_controlli);

// The checks of the model the table is on: "BL" in STATUSD (blocked), then
// ATTIVO 1 (deactivated), each with its message; tutti_i_messaggi goes on
// to the second check after a refusal. True when the model may be taken.
bool Mezzo_selezionabile(Tabella &mezzi, bool tutti_i_messaggi);

// A model sought by its code or description, and what was found of it.
struct Mezzo_cercato
{
    QString testo;
    int ordine = 1;           // 1 by exact code, 2 by exact description; any other finds nothing
    Tabella *mezzi = nullptr; // null: a table of its own, opened and closed again
    // With a caller's table only:
    bool ripristina = false;    // back on its order and record afterwards
    bool imposta_ordine = true; // refreshed and set to the order first (else the seek runs in its current order)
    // Results: cleared on entry, written on success.
    QString codice{}, descrizione{};
};

// Silent search of a model.
int Trova_mezzo(Mezzo_cercato &cercato);

// What a caller asks of the available-frames list and what the list
// receives besides the caller's MEZZITEL.
struct Parametri_telai_disponibili
{
    Tabella *tab_iva = nullptr; // none: every frame accepted without checks
    Tabella *tab_dep = nullptr; // deposit names, or none
    QString codice_mezzo = {};  // trimmed, upper case
    QString segno = {};         // "+" load, anything else unload
    bool documento_margine = false;
    bool lato_acquisto = false;
    bool margine_ammesso = false;
    QString iva_margine_vendita = {}, iva_margine_acquisto = {};
    QString filtro_sql = {};        // availability of a frame, in SQL (set by the opener)
    QStringList parametri_sql = {}; // the values of its ?2, ?3 ... placeholders
};

// Frames of the model that fit the movement: for an unload the frames in
// stock, for a load those not in stock (order 4 scoped to the model and the
// stock digit, which stay in force afterwards). A frame is taken only when
// VerificaTelaio accepts it. Result: the record chosen with the table on
// it, or 0.
int Apri_lista_telai_disponibili(Tabella &mezzitel, Parametri_telai_disponibili richiesta);

// The SQL condition of the frames of a model available for the movement;
// the model's code is the bound value of its ?2 (parametri gets it).
QString Filtro_telai_disponibili(const QString &codice_mezzo, const QString &segno, QStringList &parametri);

} // namespace vorn
