#pragma once
// The causal grid of the cards and lists (DBG_CAU): every stock causal of
// the kinds the form takes, ticked, with its number and description. A
// click or Enter inverts the tick of the current row; F10 and Insert do
// nothing in it; a click on its band asks "Seleziona tutte" or "Diseleziona
// tutte". The form routes the grid's keys to DBG_CAUKeyDown from its key
// handler. The ticked causals reach a statement as one bound IN list, and
// none ticked takes no document (never every document).

#include "lib/liste/causali_selezione.h"
#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QKeyEvent;
class QWidget;

namespace vorn {

class Condizioni_sql;

class Griglia_causali
{
public:
    struct Didascalie
    {
        QString banda = QStringLiteral("selezione causali");
        QString seleziona = QStringLiteral("sel."), numero = QStringLiteral("n."),
                descrizione = QStringLiteral("descrizione");
        QString tipo{}; // the kind's column caption (empty: the kind not shown)
    };
    Griglia_causali(QWidget *parent, const Didascalie &didascalie);
    explicit Griglia_causali(QWidget *parent) : Griglia_causali(parent, Didascalie{}) {}
    ~Griglia_causali();

    ui::DataGrid *DBG_CAU = nullptr;

    // The causals of CAUSAMAG of these kinds (and that ammessa accepts,
    // standing on the record), all ticked, on the first row.
    void Carica(Tabella &causamag, const QString &tipi, const std::function<bool(Tabella &)> &ammessa = {});
    // The rows of a causal work table (Causali_tabella), on the first row;
    // from then on every tick changed is written back to it (null: none).
    void Collega(Tabella *tabella);
    void Svuota();
    // The tick of the current row inverted.
    void DBG_CAUClick();
    // True when the key was the grid's (Enter inverts; F10 and Insert are
    // swallowed).
    bool DBG_CAUKeyDown(QKeyEvent *e);
    // The question, then every row ticked or unticked.
    void DBG_CAUBandClick();
    // Every row of one of these kinds ticked or unticked, the others kept.
    void Segna_tipi(const QString &tipi, bool segna);

    std::vector<Causale_griglia> Righe() const;
    QString Causali_selezionate() const;
    // campo IN (the ticked codes); none ticked: a condition no row meets.
    void Condizione(Condizioni_sql &c, const QString &campo) const;

private:
    void Imposta(const std::vector<Causale_griglia> &righe, bool scrivi = true);
    std::unique_ptr<ui::RowsetModel> m_righe;
    Tabella *m_tabella = nullptr;
};

} // namespace vorn
