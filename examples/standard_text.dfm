object TextGallery: TForm
  Left = 0
  Top = 0
  Width = 460
  Height = 300
  Caption = 'Tekst'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 50
    Height = 13
    Caption = '&Notities'
  end
  object Label2: TLabel
    Left = 232
    Top = 8
    Width = 80
    Height = 13
    Caption = 'Alleen lezen'
  end
  object Label3: TLabel
    Left = 8
    Top = 144
    Width = 90
    Height = 13
    Caption = '&Terugloop'
  end
  object Memo1: TMemo
    Left = 8
    Top = 24
    Width = 216
    Height = 112
    Lines.Strings = (
      'Postcode 2611 AB'
      'Oude Delft 1'
      'Delft'
      ''
      'Een regel die langer is dan het vak breed is, zodat hij schuift'
      'vijf'
      'zes'
      'zeven'
      'acht'
      'negen')
    ScrollBars = ssBoth
    TabOrder = 0
    WordWrap = False
  end
  object Memo2: TMemo
    Left = 232
    Top = 24
    Width = 212
    Height = 112
    Color = clBtnFace
    Lines.Strings = (
      'Dit vak is alleen te lezen:'
      'selecteren en kopi'#235'ren kan,'
      'wijzigen niet.')
    ReadOnly = True
    ScrollBars = ssVertical
    TabOrder = 1
  end
  object Memo3: TMemo
    Left = 8
    Top = 160
    Width = 436
    Height = 96
    Lines.Strings = (
      'Deze tekst loopt terug aan de rand van het vak: een lange regel wordt over meer rijen verdeeld, zonder dat er een regeleinde in de tekst komt.'
      #9'Met WantTabs zet Tab een tab in de tekst.')
    TabOrder = 2
    WantTabs = True
  end
end
