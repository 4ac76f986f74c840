#pragma once
// The cheques of ASSEGNI received from customers ("C") or given to
// suppliers ("F"): the list by dates, account, number and state in one of
// eight orders, and the recording of their collection (payment).
//
// Recording: ASSEGNI is locked whole, then each cheque is read again under
// the lock and written only when it is still the cheque listed (live, same
// section, account, number and amount) and not collected; the writes go in
// one Registrazione bracket. A cheque changed or deleted meanwhile is named
// and left as it is.

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;

struct Criteri_assegni
{
    QString sezione = QStringLiteral("C");
    QDate da_data{}, a_data{}, da_scadenza{}, a_scadenza{}, da_incasso{}, a_incasso{};
    int mmcc = 0, ssss = 0;
    QString numero{};
    int incassati = 0;  // 0 all, 1 not collected, 2 collected
    int tipo_lista = 0; // 0..7
};

struct Assegno
{
    uint32_t record = 0;
    QString sezione{}, numero{}, note{};
    int mmcc = 0, ssss = 0;
    QDate data{}, scadenza{}, data_incasso{};
    double importo = 0;
    bool incassato = false;
    QString clifor{}, cliente{}, gruppo{}, incpag{};
};

// The cheques of the criteria in the order of the list type; the group of
// types 5 to 7. conti: CLIENTI or FORNITOR.
std::vector<Assegno> Lista_assegni(Tabella &assegni, Tabella &conti, const Criteri_assegni &criteri);

// A collection to record: the cheque as listed and its date (may be empty).
struct Incasso_assegno
{
    Assegno assegno;
    QDate data{};
    uint32_t riga = 0, riga_lista = 0; // its rows in _ASSXINC and _ASSXCF
};
// The cheques written, -1 when the lock was given up or the bracket failed
// (nothing written). rifiutati: the cheques found changed; scritti (when
// given): per collection, whether it was written. The lock's wait and the
// writing are told on the progress given.
int Registra_incassi_assegni(Tabella &assegni, const std::vector<Incasso_assegno> &incassi, QStringList &rifiutati,
                             std::vector<bool> *scritti = nullptr, Avanzamento *avanzamento = nullptr);

// The work tables of the list, the workstation's own in Area_comune_2:
// _ASSXCF (ASSEGNI's fields, CLIFOR, CLIENTE, GRUPPO, INCPAG, PUNTA,
// ELIMINATO; index _ASSXCF.NTX on the list type's key) and _ASSXINC
// (ASSEGNI's fields, CLIFOR, PUNTADET, PUNTA, ELIMINATO). Created from
// ASSEGNI's structure and opened exclusively; false shown.
bool Crea_lavoro_assegni(Tabella &assegni, Tabella &assxcf, Tabella &assxinc);
// Both emptied (_ASSXCF in natural order, without its index).
void Svuota_lavoro_assegni(Tabella &assxcf, Tabella &assxinc);
// The list written to _ASSXCF and indexed on the key of tipo_lista, then
// its cheques not collected, in index order, to _ASSXINC, on the progress
// given (Esc asks). False (after the message) when the index cannot be
// built, or when abandoned.
bool Scrivi_lavoro_assegni(Tabella &assegni, const std::vector<Assegno> &lista, int tipo_lista, Tabella &assxcf,
                           Tabella &assxinc, Avanzamento *avanzamento = nullptr);
// The rows of _ASSXCF in index order, record = PUNTA.
std::vector<Assegno> Leggi_lista_assegni(Tabella &assxcf, const QString &sezione);
// The rows of _ASSXINC in order: the cheque, the date typed, its rows;
// segnati gets INCASSATO = 1 of each.
std::vector<Incasso_assegno> Leggi_incassi_assegni(Tabella &assxinc, const QString &sezione,
                                                   std::vector<bool> &segnati);
// A mark and its date on a row of _ASSXINC.
void Segna_incasso_assegno(Tabella &assxinc, uint32_t riga, bool segnato, const QDate &data);
// After the recording: each written cheque collected on its _ASSXCF row
// (INCASSATO 1, INCPAG "si", for list type 7 GRUPPO "si", DATAINC) and its
// _ASSXINC row deleted; _ASSXINC packed.
void Chiudi_incassi_assegni(Tabella &assxcf, Tabella &assxinc, const std::vector<Incasso_assegno> &incassi,
                            const std::vector<bool> &scritti, int tipo_lista);

} // namespace vorn
