package NowPlayingAdapter::Payload;

# Turns what an MPRIS player publishes into the adapter's JSON keys. Everything a player sends is
# outside input: texts are cleaned and cut, numbers checked and clamped, and a cover file is read
# only from the player's own cache folder.

use strict;
use warnings;

use Cwd ();
use Encode ();
use Fcntl qw(O_RDONLY O_NOFOLLOW O_NONBLOCK);
use JSON::PP ();
use MIME::Base64 ();

use constant MAX_TEXT       => 1000;
use constant MAX_ART_BYTES  => 4 * 1024 * 1024;
use constant MAX_MICROS     => 10 * 365 * 24 * 3600 * 1_000_000;
use constant MAX_URL        => 2048;
use constant BUS_PREFIX     => 'org.mpris.MediaPlayer2.';
use constant SPOTIFY_BUNDLE => 'com.spotify.client';
use constant NO_TRACK       => '/org/mpris/MediaPlayer2/TrackList/NoTrack';

my $json = JSON::PP->new->utf8->canonical;

# A plain text without control characters, at most MAX_TEXT characters; undef otherwise.
sub text {
    my ($value) = @_;
    return undef if !defined $value || ref $value;
    my $t = "$value";
    # Net::DBus hands strings over as UTF-8 bytes; invalid sequences become U+FFFD.
    $t = Encode::decode('UTF-8', $t, Encode::FB_DEFAULT) unless utf8::is_utf8($t);
    $t =~ s/[\x00-\x1f\x7f]/ /g;
    $t =~ s/^\s+|\s+$//g;
    $t = substr($t, 0, MAX_TEXT) if length $t > MAX_TEXT;
    return $t;
}

# A whole number of micro-seconds in [0, $max] (MAX_MICROS by default); undef for anything that
# is not a number.
sub micros {
    my ($value, $max) = @_;
    $max //= MAX_MICROS;
    return undef if !defined $value || ref $value;
    return undef unless "$value" =~ /\A-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?\z/;
    my $n = 0 + $value;
    return undef if $n != $n;
    $n = 0 if $n < 0;
    $n = $max if $n > $max;
    return int $n;
}

# The bus name's own part: "org.mpris.MediaPlayer2.vlc.instance42" gives "vlc".
sub bus_suffix {
    my ($bus) = @_;
    my $suffix = index($bus, BUS_PREFIX) == 0 ? substr($bus, length BUS_PREFIX) : $bus;
    $suffix =~ s/\.instance_?[0-9_]+\z//;
    return $suffix;
}

# The player's identity: its desktop entry id, else its bus name's own part; Spotify's is the
# bundle id the native source uses, so that the two are one source.
sub bundle_id {
    my ($bus, $desktop_entry) = @_;
    my $suffix = bus_suffix($bus);
    my $id = (defined $desktop_entry && !ref $desktop_entry && $desktop_entry =~ /\A[A-Za-z0-9._-]{1,255}\z/)
        ? $desktop_entry : $suffix;
    return SPOTIFY_BUNDLE if lc($suffix) eq 'spotify' || lc($id) eq 'spotify' || lc($id) eq 'com.spotify.client';
    return $id;
}

# Where a player keeps its covers: "$XDG_CACHE_HOME/<name>" for its desktop entry and bus names.
sub cache_folders {
    my ($bus, $desktop_entry) = @_;
    my $root = $ENV{XDG_CACHE_HOME};
    $root = defined $ENV{HOME} ? "$ENV{HOME}/.cache" : undef unless defined $root && $root =~ m{\A/};
    return () unless defined $root && $root =~ m{\A/};
    my %names;
    for my $name (bus_suffix($bus), $desktop_entry) {
        next unless defined $name && !ref $name && $name =~ /\A[A-Za-z0-9._-]{1,255}\z/ && $name !~ /\A\.+\z/;
        $names{$name} = 1;
        $names{lc $name} = 1;
    }
    return map { "$root/$_" } sort keys %names;
}

sub image_type {
    my ($bytes) = @_;
    return 'image/png'  if substr($bytes, 0, 8) eq "\x89PNG\r\n\x1a\n";
    return 'image/jpeg' if substr($bytes, 0, 3) eq "\xff\xd8\xff";
    return 'image/gif'  if substr($bytes, 0, 6) eq 'GIF87a' || substr($bytes, 0, 6) eq 'GIF89a';
    return 'image/webp' if substr($bytes, 0, 4) eq 'RIFF' && substr($bytes, 8, 4) eq 'WEBP';
    return undef;
}

# The artwork keys for an mpris:artUrl: an https address as it stands; a file only when it is an
# image inside one of the given folders and smaller than 4 MB.
sub artwork {
    my ($url, @folders) = @_;
    return () unless defined $url && !ref $url && length $url <= MAX_URL;
    return (artworkURL => $url) if $url =~ m{\Ahttps://[^\s"<>\\^`{|}\x00-\x1f\x7f]+\z};
    return () unless $url =~ m{\Afile://(/[^?#]*)\z};
    (my $path = $1) =~ s/%([0-9A-Fa-f]{2})/chr hex $1/ge;
    return () if $path =~ /\0/;
    my $real = Cwd::realpath($path);
    return () unless defined $real;
    my $inside = 0;
    for my $folder (@folders) {
        my $root = Cwd::realpath($folder);
        $inside = 1 if defined $root && index($real, "$root/") == 0;
    }
    return () unless $inside;
    sysopen(my $fh, $real, O_RDONLY | O_NOFOLLOW | O_NONBLOCK) or return ();
    binmode $fh;
    my @stat = stat $fh;
    unless (@stat && -f _ && $stat[7] > 0 && $stat[7] < MAX_ART_BYTES) {
        close $fh;
        return ();
    }
    my $bytes = '';
    while (length $bytes < MAX_ART_BYTES) {
        my $got = sysread($fh, $bytes, 65536, length $bytes);
        last unless $got;
    }
    close $fh;
    return () unless length $bytes > 0 && length $bytes < MAX_ART_BYTES;
    my $type = image_type($bytes);
    return () unless defined $type;
    return (artworkData => MIME::Base64::encode_base64($bytes, ''), artworkMimeType => $type);
}

# The payload of one player, or undef when it has no track to show. Arguments: bus, entry,
# status, metadata, rate, position (µs), now (µs since the epoch), micros (flag: µs keys),
# artwork (flag).
sub payload {
    my (%a) = @_;
    my $status = $a{status} // '';
    return undef unless $status eq 'Playing' || $status eq 'Paused';
    my $m = $a{metadata};
    return undef unless ref $m eq 'HASH';
    my $title = text($m->{'xesam:title'});
    return undef unless defined $title && length $title;

    my %p = (
        bundleIdentifier => bundle_id($a{bus}, $a{entry}),
        title            => $title,
        playing          => $status eq 'Playing' ? JSON::PP::true : JSON::PP::false,
    );
    my $artists = $m->{'xesam:artist'};
    my @names = grep { defined && length } map { text($_) } (ref $artists eq 'ARRAY' ? @$artists : ($artists));
    $p{artist} = text(join ', ', @names) if @names;
    my $album = text($m->{'xesam:album'});
    $p{album} = $album if defined $album && length $album;

    my $length   = micros($m->{'mpris:length'});
    my $position = micros($a{position}) // 0;
    my $now      = micros($a{now}, 1e18);
    if ($a{micros}) {
        $p{durationMicros}       = $length if $length;
        $p{elapsedTimeMicros}    = $position;
        $p{timestampEpochMicros} = $now if defined $now;
    } else {
        $p{duration}    = $length / 1e6 if $length;
        $p{elapsedTime} = $position / 1e6;
        $p{timestamp}   = $now / 1e6 if defined $now;
    }
    my $rate = $a{rate};
    $p{playbackRate} = (defined $rate && !ref $rate && "$rate" =~ /\A\d+(?:\.\d+)?(?:[eE][-+]?\d+)?\z/
        && $rate > 0 && $rate <= 100) ? 0 + $rate : 1;
    my $track = text($m->{'mpris:trackid'});
    $p{uniqueIdentifier} = $track if defined $track && length $track && $track ne NO_TRACK;
    %p = (%p, artwork($m->{'mpris:artUrl'}, cache_folders($a{bus}, $a{entry}))) if $a{artwork};
    return \%p;
}

sub encode { return $json->encode($_[0]) }

1;
