#pragma once
// " Articoli - Trasferimento Listini / Lavagne": the selected articles with
// their price lists and the code tables they use become listini.zip (F10),
// every blackboard lavagna.zip (F12), both in the transfer folder
// (Area_ridotta) and, when the site is set and the user agrees, on the
// firm's FTP site. The master tables are only read.

#include "batch/lavoro_articoli.h"

class QGroupBox;
class QLabel;

namespace vorn {

class TFM_SEARTTRLI : public Lavoro_articoli
{
public:
    explicit TFM_SEARTTRLI(QWidget *owner);
    ~TFM_SEARTTRLI() override;

    void Lavoro(int tag) override;
    void Azzera_variabili() override;
    // F10: the price-list package; F12: the blackboard package.
    void TB_CONFClick() { Esegui(0); }
    void TB_LAVAGNAClick() { Esegui(1); }
    void TB_ABORTClick();

    QString Cartella_pacchetto() const;

    ui::ToolButton *TB_LAVAGNA = nullptr, *TB_ABORT = nullptr;
    QGroupBox *PN_ZIP = nullptr, *PN_SITO = nullptr;
    QProgressBar *gOverall = nullptr, *BARRA = nullptr;
    QLabel *LB_OPERAZIONE = nullptr;

protected:
    bool formShow() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool canClose() override;
    std::vector<Tabella *> Tabelle() override;

private:
    void Listini();
    void Lavagna();
    // The package's upload when the site is set and the user agrees.
    void Sito(const QString &archivio, const QString &nome_remoto, const QString &domanda, const QString &titolo,
              const QString &errore_invio);
    bool Compressione(int percento);
    struct Impl;
    std::unique_ptr<Impl> m;
};

extern TFM_SEARTTRLI *FM_SEARTTRLI;

} // namespace vorn
