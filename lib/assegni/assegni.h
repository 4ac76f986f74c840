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
};
// The cheques written, -1 when the lock was given up or the bracket failed
// (nothing written). rifiutati: the cheques found changed.
int Registra_incassi_assegni(Tabella &assegni, const std::vector<Incasso_assegno> &incassi, QStringList &rifiutati);

} // namespace vorn
